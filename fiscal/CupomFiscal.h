#pragma once
// The fiscal coupon of a recorded sale: the routine of the configured printer family, chosen
// from parameter 6/"08" by the model names the caller knows. Runs inside the caller's open
// transaction (the order, its lines and instalments readable on cnnBanco); false means the
// coupon failed and the caller undoes the sale.

#include "fiscal/CupomFiscalRotinas.h"
#include "platform/ecf/Family.h"
#include "platform/vb/Currency.h"
#include "platform/xarray/XArray.h"

#include <QStringList>
#include <QVariantList>
#include <QVector>

#include <functional>
#include <optional>
#include <utility>

namespace CupomFiscal {

// The names each caller tests (anything else goes to the AFRAC routine).
QStringList ModelosBalcao();     // "DARUMA", "BEMATECH", "MECAF"
QStringList ModelosComanda();    // the same and "BEMATECHMFD", "ELGINFIT"
QStringList ModelosReimpressao();  // "DARUMA", "BEMATECH"

// Payment rows 1..n of `pagamentos`: 0 code, 1 description ("DINHEIRO" is cash), 2 amount; the
// species of the part received at the counter (the card and credit parts come from the order's
// instalments).
// A sale whose total is not above zero (goods brought back worth what is bought, or more)
// sells nothing on a coupon: Emite prints none and answers true.
// `comprador`: the buyer's answer asked before the transaction (PerguntaComprador); none: the
// routine asks inside it.
bool Emite(const QString& modelo, const QStringList& conhecidos, qint64 ped_numero, const QString& ped_compl,
           vb::Currency ped_difer, const xarray::XArray& pagamentos, vb::Currency ped_total,
           const ImpPedOrc::RespostaComprador& comprador = {});

// What Emite's routine reads first of the recorded order, for a caller that reads it ahead with
// its own statements (FuncoesDiv::LeiturasProntas); nothing where Emite prints no coupon.
QVector<std::pair<QString, QVariantList>> LeiturasDoCupom(qint64 ped_numero, const QString& ped_compl,
                                                         vb::Currency ped_total,
                                                         const ImpPedOrc::RespostaComprador& comprador = {});

// The coupon's buyer question ("Imprimir Cupom Fiscal com CPF ou CNPJ?" and the document dialog)
// of the routine the model picks, asked before the recording's transaction so that no station
// waits on the answer: from the sale's customer document (the walk-in consumer's: the typed
// document and name), or from a stored order's row. Nothing is asked while a substitute stands
// in for the routines (it stands for the whole coupon).
ImpPedOrc::RespostaComprador PerguntaComprador(const QString& modelo, const QStringList& conhecidos, const QVariant& cf_docto,
                                               const QString& ped_cnpj, const QString& ped_cliente);
ImpPedOrc::RespostaComprador CompradorDoPedido(const QString& modelo, const QStringList& conhecidos, qint64 ped_numero,
                                               const QString& ped_compl);

// Whether a sale of total `ped_total` has a coupon to print: a printer takes no coupon whose
// discount is its whole subtotal, nor a negative one.
bool TemCupom(vb::Currency ped_total);

// The coupon of the sale being recorded, as its flow left it: whether the printer opened it
// and closed it, its COO, and the family of the printer that printed it (its undo speaks to
// that printer even when the database that names the model is gone). Each Emite starts it
// afresh; a sale undone after the opening cancels that coupon (DesfazCupom).
struct CupomDaVenda {
  bool aberto = false;
  bool fechado = false;
  qint32 coo = 0;
  std::optional<ecf::Family> familia;
};
CupomDaVenda& CupomAtual();

// Tests put a scripted printer in place of the routines: while set, Emite calls it with the
// routine's name ("CupomFiscalDaruma" ...) instead.
using Substituto = std::function<bool(const QString& rotina, qint64 ped_numero, const QString& ped_compl,
                                      vb::Currency ped_difer, const xarray::XArray& pagamentos,
                                      vb::Currency ped_total)>;
void DefineSubstituto(Substituto s);

}  // namespace CupomFiscal
