#pragma once
// The readers of the fiscal printer's identity and counters that the fiscal-record mirror
// needs. The identity readers serve every model and open and close the AFRAC port they
// use, whichever way they end; the others read the MECAF printer through a channel the
// caller has opened (OpenCif) and closes. An abandoned reading gives 0, an empty text, or
// -1 for the payment index; a reply field that is not a number raises 13 (type mismatch).

#include <QString>
#include <optional>

namespace FuncoesNfp {

// The readers' library, chosen anew at every call from 6/"123" and 6/"08" (per station
// unless 6/"123" is "N"): "MECAF", "BEMATECH", and AFRAC for any other model.
enum class ModeloNfp { Afrac, Mecaf, Bematech };
ModeloNfp ModeloLeitores();
// The station's printer model (ImpressoraFiscal::ModeloEcf(true)); while a ModeloGuardado lives,
// read once: a work that asks the printer again and again (a coupon and its mirror, a Z) reads
// the parameter once. They nest (an inner one uses the outer one's).
QString ModeloEstacao();
class ModeloGuardado {
 public:
  ModeloGuardado();
  ~ModeloGuardado();
  ModeloGuardado(const ModeloGuardado&) = delete;
  ModeloGuardado& operator=(const ModeloGuardado&) = delete;

 private:
  bool dono_ = false;
};

// Identity: every NUL character removed and blanks trimmed; empty when the operator
// abandons (no printer answered).
QString LeNumeroFabricacaoECF();
QString LeNumeroOrdemECF();

// MECAF counters and values.
qint64 LeContadorOrdemOperacao();      // COO
qint64 LeContadorReducaoZ();           // CRZ
qint64 LeContadorReinicioOperacao();   // CRO
qint64 LeVendaBrutaDiaria();           // hundredths
QString LeGrandeTotal();               // the digits as the printer gives them
QString LeDataImpressora();            // "dd/mm/20yy"
QString LeTabelaAliquotas();           // "00T1800" "01T1200" ... trimmed
qint64 LeTotalizadorParcial(const QString& indice);
qint64 LeTotalizadorF0();
qint64 LeTotalizadorI0();
qint64 LeTotalizadorN0();
qint64 LeTotalizadorCancelamentos();   // the day's cancellations, discounts and surcharges
qint64 LeTotalizadorDescontos();
qint64 LeTotalizadorAcrescimos();
QString LeIndicadorArredondamento();   // "A" rounds, "T" truncates
inline int LeDecimaisQuantidade() { return 3; }
inline int LeDecimaisValorUnitario() { return 2; }
inline QString LeIndicadorDescontoIssqn() { return QStringLiteral("S"); }
// The payment register (1 to 30) whose reply holds the description; -1 when none.
qint16 IndiceFormaPagamentoMecaf(const QString& descricao);

// The MECAF channel opened quietly for readers outside a coupon or an action (the undo of a
// sale, the settling of an interrupted one) and closed when the scope ends.
class CanalMecafNfp {
 public:
  CanalMecafNfp();
  ~CanalMecafNfp();
  CanalMecafNfp(const CanalMecafNfp&) = delete;
  CanalMecafNfp& operator=(const CanalMecafNfp&) = delete;
  bool aberto() const { return aberto_; }

 private:
  bool aberto_ = false;
};
// Whether the MECAF printer holds a fiscal coupon open (its status 7), read quietly on a
// channel of its own; false when it does not answer.
bool CupomAbertoMecaf();
// What the station's printer says of its documents, read quietly (no dialog, nothing printed),
// as the settling of an interrupted sale asks it before it acts: its COO (the open coupon's, or
// the last document's) and, where the family tells it (MECAF), whether a fiscal coupon is open.
// Nothing when the printer does not answer.
struct EstadoImpressora {
  qint32 coo = 0;
  std::optional<bool> cupomAberto;
};
std::optional<EstadoImpressora> LeEstadoImpressora();

}  // namespace FuncoesNfp
