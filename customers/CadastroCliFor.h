#pragma once
// What the customer and the supplier registers do alike on a clifor row: the contacts grid
// and their numbering, the city check, the postal-code masks by country, the copies of the
// main address, the document and spouse-CPF leave checks, the next party code and the
// description of a payment condition.

#include "platform/db/Recordset.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <initializer_list>
#include <optional>

class CaixaMascara;
class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;
namespace widgets { class ListGrid; }

namespace CadastroCliFor {

// The contacts grid of a party register: hidden document and number, "Nome" (30) and "Obs" (100).
widgets::ListGrid* GradeContatos(QWidget* pai);
// Binds the contacts grid to the contclifor rows of the document (with its punctuation);
// the grid keeps what it showed when the query cannot be opened.
bool CarregaContatos(widgets::ListGrid* grade, db::Recordset& rs, const QString& docto);
// Lets the contacts grid add rows, numbering each new row within its party; refused rows are
// logged under `janela` and shown with the title `titulo`.
void LigaContatos(widgets::ListGrid* grade, const std::function<QString()>& docto, const QString& janela,
                  const QString& titulo);
// The party of the document must be stored before rows hang on it: false after the
// information message `aviso` ("Procura Tabela clifor") when it is not, or the read failed.
bool PartidaGravada(const QString& docto, const QString& aviso);
// A new contact of the document: its document and the next number (largest + 1, 1 for the
// first); false, with nothing set, when the party is not stored or a read fails.
bool NovoContato(db::Recordset& linha, const QString& docto);

// The postal-code mask of a country: the Brazilian one for "BRASIL" (trimmed, any case).
QString MascaraCepDoPais(const QString& pais);
void MascaraCeps(std::initializer_list<CaixaMascara*> ceps, const QString& mascara);

// Shows a stored state in a state box: its entry, or no entry (the text kept as typed when
// `textoForaDaLista`) when the code is not among the 27.
void MostraUF(QComboBox* uf, const QVariant& valor, bool textoForaDaLista = true);

// The city check on leaving the city box: false keeps the focus in it.
struct Cidade {
  QLineEdit* cidade;
  QComboBox* uf;
  QLineEdit* codCid;
  const QLineEdit* pais;
};
bool ConsisteCidade(const Cidade& c);

// "O Mesmo": the main address (street, district, postal code with its punctuation, city,
// the state's list position) copied into another.
struct Endereco {
  QLineEdit* ender;
  QLineEdit* bairro;
  CaixaMascara* cep;
  QLineEdit* cidade;
  QComboBox* uf;
};
void CopiaEndereco(const Endereco& de, const Endereco& para);

// Leaving the document box: a non-zero value passes the CNPJ (juridica) or CPF test, which
// shows its own message; a zero or empty value passes.
bool ConsisteDocumento(const CaixaMascara* docto, bool juridica);
// Leaving the spouse's CPF box: the same with the CPF test.
bool ConsisteCpf(const CaixaMascara* cpf);

// The next party code over customers and suppliers (max(cf_codigo), width from parameter
// 3/"12"); nullopt when the read fails or no usable code is stored.
std::optional<QString> ProximoCodigo();

// The description of condition `cpr` of company `empresa`: "Acréscimo"/"Desconto" de n% into
// `alteracao` (kept when the condition is missing) and "1 parcela"/"n parcelas" into `parcelas`.
void DescreveCondicao(int empresa, const QVariant& cpr, QLabel* alteracao, QLabel* parcelas);

}  // namespace CadastroCliFor
