#pragma once
// The hand-back of a modal dialog to the window that opened it (objFormAtivo): the dialog
// reads and writes that window's members and calls its public methods by name. Member and
// method names are matched without regard to letter case; a member is a child control with
// that objectName or a property of the window, a method an invokable or slot taking no
// arguments. A window that lacks the member or the method is left alone: reading gives an
// invalid value, writing and calling give false.

#include <QString>
#include <QVariant>

class QObject;
class QWidget;

namespace RetornoFormAtivo {

// The child control of the window whose objectName is `nome` (the exact name first, then
// any letter case); nullptr when none.
QWidget* Controle(QWidget* janela, const QString& nome);
// The member's value: the text of a text, number, combo or label control, the value of a
// property; invalid when the window has no such member.
QVariant Le(QWidget* janela, const QString& membro);
QString LeTexto(QWidget* janela, const QString& membro);
// Writes the member's text (or property); false when absent.
bool Escreve(QWidget* janela, const QString& membro, const QVariant& valor);
// Whether the window offers the method; Chama calls it (its result is not read) and answers
// false when absent.
bool TemMetodo(QObject* janela, const QString& metodo);
bool Chama(QObject* janela, const QString& metodo);

}  // namespace RetornoFormAtivo
