#pragma once
// What the party registers' source files share (the customer register, its base window and
// the supplier register): texts, readings of typed boxes, and the boxes named as the window's
// controls.

#include "platform/vb/Currency.h"

#include <QString>
#include <QStringList>
#include <QVariant>

class CaixaData;
class CaixaMascara;
class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;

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

// The boxes of a party register, named as the window's controls.
QLineEdit* caixa(QWidget* pai, const char* nome, int limite);
QLabel* rotuloDe(const QString& texto, QWidget* campo, QWidget* pai);
CaixaData* caixaData(QWidget* pai, const char* nome);
CaixaMascara* mascarada(QWidget* pai, const char* nome, const QString& mascara);
QComboBox* lista(QWidget* pai, const char* nome, bool editavel = false);
// An editable list of the 27 state codes, none chosen.
QComboBox* listaUF(QWidget* pai, const char* nome);

}  // namespace clientes_p
