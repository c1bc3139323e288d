#pragma once
// What the sale screens' loads share: the sale's order row read with the customer's name (the
// typed name for the anonymous document), the read-only lists they fill their combos from,
// and the lists a screen cannot open without (sellers, payment conditions, price tables).

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/vb/Currency.h"

#include <QString>
#include <QVariantList>
#include <functional>
#include <optional>

class QComboBox;
namespace FuncoesDiv { class LeiturasProntas; }

namespace CargaVenda {

// "select <p>.*, <name> as cf_nome from pedidos <p> ... left join clifor <c> ... where
// <p>.emp_codigo = ? and <p>.est_codigo = ?" in the active dialect, with the screen's aliases;
// `colunas`, when given, in the place of "<p>.*".
QString SqlPedidosComCliente(const QString& pedido, const QString& cliente, const QString& colunas = {});

// Opens a list read-only (strSql holds it); false when it could not be opened (reported).
bool Lista(db::Recordset& rs, const QString& sql, const QVariantList& valores);

// Fills the combo from the rows left in rs: each row's text and its code as item data.
void PreencheCombo(QComboBox* c, db::Recordset& rs, const std::function<QString()>& texto,
                   const std::function<QVariant()>& codigo);

// A list the screen needs: the status text shown while it is read, the statement, and the
// refusal when it comes back empty.
struct Obrigatoria {
  QString status;
  QString sql;
  QVariantList valores;
  QString recusa;
};
// The company's sellers (col_codigo, col_nome), payment conditions (cpr_num, cpr_descricao)
// and price tables (tab_codigo, tab_descr), each enabled, in the order given ("" none).
Obrigatoria Vendedores(const QString& ordem);
Obrigatoria Condicoes(const QString& ordem);
Obrigatoria Tabelas(const QString& ordem);
// Shows the status and opens the list; an empty list is refused through `recusa` (the
// screen's own refusal). False when the load must stop.
bool LeObrigatoria(db::Recordset& rs, const Obrigatoria& o, const std::function<void(const QString&)>& recusa);

// ---- The line builder of the loads (a slip, a service order, consigned goods, on either sale
// screen). Each read is taken from the reads a load made ahead (FuncoesDiv::LeiturasProntas,
// its Leitura* the text and values) when they hold it; one that cannot be opened has been
// reported as abretabela reports it and raises vb::Error with an empty description (the load
// stops there).

// The product by its upper-cased code; nothing when it is not registered.
struct Produto {
  QString tipo, descricao;
};
std::optional<Produto> LeProduto(const QString& codigo);
db::Connection::Leitura LeituraProduto(const QString& codigo);

// The product's detail at the establishment: without a row, weights 0, unit empty, department
// 0. `prodEcf` is the product's own totaliser as stored, `tipo` its kind ("P", "S").
struct Detalhe {
  bool achou = false;
  QString tipo;
  vb::Currency pesoLiq, pesoBruto;
  bool calcPeso = false;  // priced by its net weight (prod_calcpeso 1)
  QString unidade;  // lower-cased
  QVariant prodEcf;
  int departamento = 0;
};
Detalhe LeDetalhe(const QString& codigo);
db::Connection::Leitura LeituraDetalhe(const QString& codigo);

// The line's totaliser from the setting (6/"85"): the setting trimmed, or with "T99" the
// product's own, trimmed when `aparaProduto`. A service takes its own ISS totaliser whatever
// the setting.
QString Totalizador(const QString& parametro, const Detalhe& d, bool aparaProduto);

// The tax rule of the product (its code as the source line stores it) in the state of the
// customer `docto` with the customer's regime (the second rate set for cf_enquadra 1); without
// a customer, the company's state and regime 0 when `semClientePelaEmpresa`, else no rule.
struct Imposto {
  bool achou = false;
  vb::Currency aliqIcms, redIcms, aliqIpi, valorIpi, aliqIss;
  QString sitTrib, clasFiscal;
};
Imposto LeImposto(const QString& codigo, const QString& docto, bool semClientePelaEmpresa);
// None where no rule is read.
std::optional<db::Connection::Leitura> LeituraImposto(const QString& codigo, const QString& docto,
                                                      bool semClientePelaEmpresa);

// The read of the product's price row in price table `tabela` (pre_valor).
db::Connection::Leitura LeituraPreco(const QString& codigo, int tabela);

// The builder's reads of a load's lines made ahead, together, into `prontas`: each line's
// product, detail and (when `imposto`) tax rule in the state of `docto` (LeImposto's rule
// without one), with the load's own reads `mais`, in one message; then, in a second, what
// `depois(i, departamento)` gives for each line i whose product is registered (its commission,
// read by the department its detail holds). Where the first message fails, nothing more is read:
// each line reads at its turn and tells what failed.
struct LinhaAdiante {
  QString codigo;
  bool imposto = false;
};
void LeAdiante(FuncoesDiv::LeiturasProntas& prontas, const QVector<LinhaAdiante>& linhas, const QString& docto,
               bool semClientePelaEmpresa, const QVector<db::Connection::Leitura>& mais,
               const std::function<QVector<db::Connection::Leitura>(qsizetype i, int departamento)>& depois);

}  // namespace CargaVenda
