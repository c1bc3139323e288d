#pragma once
// What the product and price windows share: reading and showing the values of their boxes
// (Brazilian numbers, exact amounts, dd/mm/yyyy dates), the message pieces, and statements
// built from column and value pairs, every value bound.

#include "masterdata/produtos/ChavesProduto.h"
#include "platform/db/Connection.h"
#include "platform/vb/Currency.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <QVector>

#include <exception>
#include <functional>

namespace db {
class Recordset;
}
namespace gravacao {
class InsercaoEmLote;
}
class QComboBox;
class QLineEdit;

namespace Produtos {

// A line feed then a carriage return, between the sentences of a message.
extern const QString kQuebra;
extern const QString kAcerte;      // "Acerte e tente novamente!"
extern const QString kSemLinhas;   // "Não existem linhas para esta condição."
extern const QString kDinheiro;    // "###,###,##0.00"

bool Nulo(const QVariant& v);
// A typed number, "1.234,5" or "1234.5"; 0 when empty or unreadable. A typed box
// (CaixaNumero, CaixaData) is read through its own rule; its window refuses a wrong text
// (ConsisteCaixas) before reading it.
double Numero(const QLineEdit* e);
// A typed amount, exact; 0 when empty or unreadable.
vb::Currency Dinheiro(const QLineEdit* e);
// A stored amount or quantity as an exact decimal (four places); Null is 0.
vb::Currency ComoDinheiro(const QVariant& v);
QString Moeda(const vb::Currency& c);  // "1.234,50"
QDate Data(const QVariant& v);
QString TextoData(const QVariant& v);  // "dd/MM/yyyy", empty for Null
// The typed date at midnight; Null when the box holds no date.
QVariant DataDe(const QLineEdit* e);
// The key of the list's chosen entry; Null when none is chosen.
QVariant ChaveEscolhida(const QComboBox* c);
void Ponteiro(int p);
// The message of the common routine: text, style and title.
void Avisa(const QString& texto, const char* botoes, const QString& titulo);
// A failed operation: the error recorded and logged at `onde`, the pointer and the status
// line back to normal; with `rs`, its pending edit cancelled (mode `cancela`), a failure to
// cancel ignored.
void Falhou(const std::exception& e, const QString& onde, db::Recordset* rs = nullptr, int cancela = 0);

// How the product and price windows end a search, an update and an exclusion on their rows.
struct Tela {
  db::Recordset& linhas;
  QString tabela;     // the titles read "<operação> Tabela <tabela>"
  QLineEdit* codigo;  // takes the focus once the boxes are cleared
  std::function<void()> mostra, limpa, legenda;

  QString titulo(const char* operacao) const;
  // After a search: the first row shown, or "no rows" with the buttons of an empty cursor.
  void achados() const;
  // After an update: the current row shown with `confirmacao` on the status line, or "no
  // rows" and the boxes cleared.
  void atualizados(const QString& confirmacao = {}) const;
  // After an exclusion: the next row shown, or the cursor rebuilt by `reabre` and the boxes
  // cleared.
  void excluidos(const std::function<bool()>& reabre) const;
  // A search or an update that failed: `texto`, then the error; the boxes cleared unless
  // told to keep what was typed (an update refused keeps it for the user to correct).
  void recusa(const QString& texto, const char* operacao, bool limpaCaixas = true) const;
};

using Colunas = QList<QPair<QString, QVariant>>;
// "insert into <table> (columns) values (?, ...)" and "update <table> set c = ?, ... where
// k = ? and ..." through NomeTabela, run on the session's connection.
void Insere(const QString& tabela, const Colunas& colunas);
void Atualiza(const QString& tabela, const Colunas& colunas, const Colunas& chave);
// Rolls back the open transaction, if `aberta`, ignoring a failure to do so.
void Desfaz(bool& aberta);
// A row of column and value pairs added to a batch insert.
void Insere(gravacao::InsercaoEmLote& lote, const Colunas& colunas);
// Atualiza for the rows of every establishment of `estabs` (codes 1 to 99) at once: one
// statement on PostgreSQL whatever their number.
void AtualizaEstabelecimentos(const QString& tabela, const Colunas& colunas, const Colunas& chave,
                              const QVector<Estab>& estabs);
// The base price of a product in some establishments (price table 1): inserted with the five
// key and value columns where it has none, its value changed where it has one, all together.
// False, writing nothing, when the rows cannot be read, or when a company of them has no price
// table 1 and the value is not 0 (said in a message, of the first such establishment in the
// order given); an establishment of a company with no table 1 gets nothing when the value is 0.
bool GravaPrecosBase(const QVector<Estab>& estabs, const QString& produto, const vb::Currency& valor);
// The reads GravaPrecosBase makes for a product, for a caller that reads them ahead with its
// own (FuncoesDiv::LeiturasProntas).
QVector<db::Connection::Leitura> LeiturasPrecoBase(const QString& produto);

// Leaving a description box: the products whose description holds the text (of type "P"
// only, with soProdutos). One puts its code into `codigo`; several open the product search
// window `busca`; none says so and answers false (the focus stays in the box).
bool ProcuraPorDescricao(const QString& texto, QLineEdit* codigo, bool soProdutos, const QString& busca);

}  // namespace Produtos
