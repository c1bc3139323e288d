#pragma once
// Helpers shared by the customer register's source files.

#include "platform/vb/Currency.h"

#include <QString>
#include <QStringList>
#include <QVariant>

class QComboBox;
class QLineEdit;

namespace clientes_p {

extern const QString kQuebra;     // line feed, carriage return
extern const QString kLegenda;    // "Cadastro de Clientes"
extern const QString kSemLinhas;  // "Não existem linhas para esta condição."

void ponteiro(int p);
// A number typed in a box (Brazilian or plain form); 0 when empty or unreadable.
double numero(const QLineEdit* e);
// An amount typed in a box, exact; 0 when empty or unreadable.
QVariant dinheiro(const QLineEdit* e);
// A date box's "dd/mm/yyyy" as a date; a Null date when empty; raises on an invalid date.
QVariant dataDe(const QLineEdit* e);
QString dataTexto(const QVariant& v);
QVariant textoOuNulo(const QString& t);
bool ufEscolhida(const QComboBox* c);

}  // namespace clientes_p
