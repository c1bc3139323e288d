#pragma once
// The address fields that the agreement-company and physician registers share: the state
// combo that warns of a text longer than a state's code, and the postal-code lookup that
// fills street, neighbourhood, city, postal code and (when one came back) the state.

#include <QStringList>
#include <QVariantList>

class CaixaMascara;
class QComboBox;
class QLineEdit;
class QWidget;

namespace EnderecoCadastro {

// An editable combo of the 27 states, no entry chosen. Every change that leaves more than
// 2 characters shows "UF não pode conter mais que 2 digitos." through the common message
// routine, with whatever style and title the message globals hold; the text stays.
QComboBox* ComboUF(QWidget* pai);

// The postal-code window; with a code handed back fills the fields and puts the focus on
// the city. False when the user cancelled (nothing changed).
bool BuscaCep(QLineEdit* cidade, QLineEdit* ender, QLineEdit* bairro, CaixaMascara* cep, QComboBox* uf);

// A search condition "<coluna> like ?" with the box's text in upper case inside %...%; none
// for an empty box.
void CondicaoContem(QStringList& condicoes, QVariantList& valores, const char* coluna, const QLineEdit* caixa);

// The search conditions of the address fields, columns <prefixo>_endereco, _bairro, _cep,
// _cidade and _uf: a piece of street, neighbourhood or city; the whole postal code; the state.
void CondicoesEndereco(QStringList& condicoes, QVariantList& valores, const QString& prefixo, const QLineEdit* ender,
                       const QLineEdit* bairro, const CaixaMascara* cep, const QLineEdit* cidade, const QComboBox* uf);

}  // namespace EnderecoCadastro
