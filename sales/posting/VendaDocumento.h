#pragma once
// The plain value a sale screen builds from its own arrays and hands to the posting module.
// The module never reads a window: everything a writer needs stands here, already decided
// (customer document, nature type, billing flag, card document, movement sequence ...).
//
// Money is vb::Currency (exact, four places); quantities and weights are Quantidade, the same
// exact decimal, so nothing is rounded before the writer that stores it rounds it.

#include "common/ClienteAnonimoSql.h"
#include "platform/vb/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QVector>

#include <optional>
#include <utility>

namespace db {
class Connection;
}

namespace vendas {

using Quantidade = vb::Currency;

// The anonymous consumer's document (the one the order documents' customer columns know).
inline const QString kConsumidor = QString::fromLatin1(ClienteAnonimoSql::kDocumentoAnonimo);

enum class Chamador { Balcao, Comanda, Pedido };

struct ChavePedido {
  short emp_codigo = 0;
  short est_codigo = 0;
  qint64 ped_numero = 0;
  QString ped_compl;  // kept in upper case

  // The general receivable document: the number zero-filled to six digits (never cut), "/",
  // the complement in upper case (123 + "cf" -> "000123/CF").
  QString documentoGeral() const;
};

// A column of the order row and when it is written.
enum class Escrita {
  Sempre,    // every recording
  SoSeNulo,  // only while the stored row holds Null there (ped_data of an alteration)
};
struct ColunaCabecalho {
  QString nome;
  QVariant valor;  // a null QVariant writes Null
  Escrita quando = Escrita::Sempre;
};

// One product line (pedidos_itens, prod_tipo "P"). Values as the screen holds them; the writer
// rounds each to the places of its column. `extras` are further columns a caller writes on
// the line (the slip's batch, authorisation ...), written as given; a column not named is skipped.
struct LinhaProduto {
  QString prod_codigo, item_descr, item_unidade;
  vb::Currency item_vlunit, item_subtotal, item_difer, item_total, item_base, item_vicms, item_vipi, item_viss;
  Quantidade item_qtde, item_peso, item_bruto;
  double item_aicms = 0, item_aipi = 0, item_aiss = 0, item_comissao = 0, item_redicms = 0;
  QVariant item_clasfisc, item_sittrib, imp_ecf, col_codigo;  // null QVariant -> Null
  QVector<ColunaCabecalho> extras;
  // The line's number on the order: 0 numbers it after the line before; a screen that keeps
  // its own row numbers (gaps where returned rows are left out) gives them.
  int item_numero = 0;
  // A returned line kept on a quote or order (prod_tipo "D"; no stock in any case).
  bool devolvida = false;
  // A stock document fixed by the caller (an agreement's prescription mark): written as
  // est_docto in place of a composed product's document, which is then not posted.
  std::optional<int> est_docto;
};

// One service line (pedidos_itens, prod_tipo "S"): no stock, no weights, no ICMS/IPI.
struct LinhaServico {
  QString prod_codigo, item_descr, item_unidade;
  vb::Currency item_vlunit, item_subtotal, item_difer, item_total, item_viss;
  Quantidade item_qtde;
  double item_aiss = 0, item_comissao = 0;
  QVariant col_codigo;
  QVector<ColunaCabecalho> extras;
};

// A fee, tax or contribution of the order (pedidos_imp).
struct Taxa {
  QVariant tax_codigo;
  QString ped_descricao;
  double ped_aliquota = 0;
  vb::Currency ped_valor, ped_valor_desc;
  QString ped_tipo;  // "S" deducted from the total, else "N"
};

// Instalment kinds (cpr_condicao of the payment condition's term).
inline const QString kParcelaCredito = QStringLiteral("000000001");
inline const QString kParcelaCaixa = QStringLiteral("000000002");    // received at the desk, settled now
inline const QString kParcelaCartao = QStringLiteral("000000003");
inline const QString kParcelaEntrega = QStringLiteral("000000004");

struct Parcela {
  int numero = 0;  // number in the plan
  QDate vencto;
  vb::Currency valor;
  QString condicao;
};

struct Especie {
  int esp_codigo = 0;  // 1 gives the change back
  QString descricao;
  vb::Currency valor;
};

struct Cheque {
  QVariant chq_ban, chq_num, rd_parcela;  // null -> Null
  QString chq_agencia, chq_cc;
  QDate chq_para;  // invalid -> Null
  vb::Currency chq_valor;
  QString chq_titular, chq_docto;  // blank -> Null
  QString cf_docto;  // the issuing party, written when the profile's cheques are not the customer's; blank -> Null
};

struct Pagamento {
  bool geraReceber = true;   // the nature of operation bills (no_fatura <> 0)
  bool pagtoCartao = false;  // a card instalment with a new card document
  QVariant pos_numero;       // chosen card terminal; null when none
  QString doctoCartao;       // card document, trimmed
  QVariant cpr_num;          // payment condition
  QVariant col_codigo;       // salesperson of the sale
  vb::Currency valorRecebido;  // sum of the instalments received at the desk
  QVariant odc_num;            // cash operation
  qint64 movto_seq = 0;        // proposed movement sequence; re-taken under lock when money is received
  QVector<Parcela> parcelas;
  QVector<Especie> especies;
  QVector<Cheque> cheques;
};

struct LinhaDevolvida {
  QString prod_codigo;
  vb::Currency man_valunit, man_total;
  Quantidade man_qtde, man_peso;
  QString col_codigo;  // empty when none
  int item_numero = 0;  // 0: numbered after the line before
};

struct Devolucao {
  vb::Currency total;  // tdbTotDev
  QString historico;
  QVariant man_codigo;  // kind of return
  QVector<LinhaDevolvida> linhas;
};

// Closings of what was loaded into the sale.
struct Encerramentos {
  QString os_numero, os_compl;  // linked service order; empty or "0" for none
  qint64 com_numero = 0;        // loaded order slip, 0 for none
  int com_seq = 0;              // its rows' sequence (lngComandaCarregada)
  // What the load read (Encerramento.h): the recording closes them only while they are still
  // so. Empty: not compared; each is still closed only while open.
  QString versaoComanda, versaoOS;
};

// The manual invoice of a "P" sale: number and series written back on the order row.
struct NotaManual {
  QString serie, numero;
};

struct VendaDocumento {
  ChavePedido chave;
  Chamador chamador = Chamador::Balcao;
  bool regravacao = false;  // an alteration records the stored order again

  QDate dataVenda;
  QString login;     // the session user
  QString cf_docto;  // the customer's document, kConsumidor for the anonymous consumer
  QString ped_tipo = QStringLiteral("S");  // "E" for an entry nature, else "S": direction of the stock
  int no_tipo = 1;   // nature type: 0 entry, 1 output (another type moves stock with zero movement values)
  QVariant tab_codigo;  // price table of the sale
  vb::Currency total;   // ped_total

  QVector<ColunaCabecalho> cabecalho;  // the other columns of the order row
  QVector<LinhaProduto> produtos;
  QVector<LinhaServico> servicos;
  QVector<Taxa> taxas;
  Pagamento pagamento;
  Devolucao devolucao;
  Encerramentos encerramentos;
  std::optional<NotaManual> notaManual;
};

// ---- Shared helpers of the screens that build a document

// The nine buyer columns of an anonymous sale (ped_cliente ... ped_fone): upper case where the
// order keeps them so, ped_cep from the postal code's digits (Null when 0 or none), each Null
// when empty. A registered customer gives the nine columns Null.
struct Comprador {
  QString nome, cnpj, inscricao, endereco, bairro, cep, cidade, uf, fone;
};
QVector<ColunaCabecalho> ColunasComprador(const QString& cf_docto, const Comprador& c);

// The buyer as the order row will hold it once recorded (what the coupon's buyer question reads):
// cf_docto as written (kConsumidor when blank) and the walk-in's ped_cnpj and ped_cliente.
struct CompradorGravado {
  QString cf_docto, ped_cnpj, ped_cliente;
};
QString DocumentoGravado(const VendaDocumento& d);
CompradorGravado CompradorDoDocumento(const VendaDocumento& d);

// The nature of operation read inside the parentheses of a list entry: "(5102/A) VENDA" gives
// code "5102" and complement "A", "(5102) VENDA" code "5102" and an empty complement (empty
// text, never a null string: it is stored in ped_nocomp and bound in queries).
struct Natureza {
  QString codigo, complemento;
};
Natureza NaturezaDoTexto(const QString& entrada);

// Whether the company's nature of operation raises receivables: false only when its row exists
// with no_fatura 0. The complement is compared trimmed, so a nature stored with a blank
// complement (' ') is the one an entry without complement names. Database errors throw.
bool NaturezaFatura(db::Connection& cn, int empresa, const QString& codigo, const QString& complemento);
// Its read, for a work that reads it ahead with others (FuncoesDiv::LeiturasProntas).
std::pair<QString, QVariantList> LeituraNaturezaFatura(int empresa, const QString& codigo, const QString& complemento);

// Storage roundings: half away from zero to the column's places (the grids' formats).
vb::Currency Arred2(vb::Currency v);
Quantidade Arred3(Quantidade q);

}  // namespace vendas
