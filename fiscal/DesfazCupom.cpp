#include "fiscal/DesfazCupom.h"

#include "common/FuncoesDiv.h"
#include "common/ImpressoraFiscal.h"
#include "common/Sessao.h"
#include "fiscal/LacoEcf.h"
#include "fiscal/LeitoresEcf.h"
#include "fiscal/frmvenUtilitarios.h"
#include "platform/ecf/DriverFactory.h"
#include "platform/ecf/Ecf32m.h"
#include "platform/ecf/Family.h"
#include "platform/ui/Messages.h"
#include "platform/vb/Error.h"

namespace CupomFiscal {

namespace {
bool mecafDesfaz() { return ecf::familyOfModel(ImpressoraFiscal::ModeloEcf(true)) == ecf::Family::Mecaf; }
}  // namespace

QString DesfazCupom::TextoNaoCancelado(qint32 coo) {
  const QString numero = coo > 0 ? QStringLiteral(" %1").arg(coo) : QString();
  return QStringLiteral("A venda não foi gravada e a impressora não cancelou o cupom fiscal%1. Cancele-o em "
                        "Utilitários do ECF, \"Cancela Último Cupom Fiscal\", antes da próxima venda.")
      .arg(numero);
}

void DesfazCupom::guarda() {
  if (guardado_) return;
  guardado_ = true;
  cupom_ = CupomAtual();
  if (!cupom_.aberto || cupom_.coo <= 0 || !mecafDesfaz()) return;
  // A transaction a failed commit closed has nothing left to read.
  if (cnnBanco.transactionLevel() == 0) return;
  try {
    linhas_ = FuncoesNfp::GuardaCupom(cupom_.coo);
  } catch (const std::exception&) {
    linhas_.clear();
  }
}

void DesfazCupom::desfaz() {
  if (!guardado_) guarda();
  const CupomDaVenda cupom = cupom_;
  cupom_ = {};
  guardado_ = false;
  if (!cupom.aberto) return;
  CupomAtual() = {};
  bool cancelado = false;
  try {
    // The mirror keeps every COO the printer counted: the rows the sale wrote, or, when they
    // could not be kept (a refused commit, a number not read), the coupon's own row.
    const bool mecaf = mecafDesfaz();
    if (!linhas_.isEmpty() || mecaf) {
      cnnBanco.BeginTrans();
      try {
        if (!linhas_.isEmpty()) {
          FuncoesNfp::RegravaCupom(linhas_);
        } else {
          // The printer's readers talk on an open channel.
          auto driver = ecf::createDriver(ecf::Family::Mecaf);
          ecf::Ecf32m& m = driver->mecaf();
          fiscal::LacoEcf laco(ecf::Family::Mecaf, driver, ecf::MecafTable::FiscalRecord, false);
          if (laco.Envia([&] { return m.OpenCif(); })) {
            struct Fecha {
              ecf::Ecf32m& m;
              ~Fecha() { m.CloseCif(); }
            } fecha{m};
            // A number the printer does not give either is left to the cancellation, which
            // mirrors the coupon it cancels; never a row without a number.
            const qint32 coo = cupom.coo > 0 ? cupom.coo : qint32(FuncoesNfp::LeContadorOrdemOperacao());
            if (coo > 0) FuncoesNfp::GravaCupomSemVendaE14(coo);
          }
        }
        cnnBanco.CommitTrans();
      } catch (...) {
        cnnBanco.RollbackTrans();
        throw;
      }
    }
    qint16 retorno = 0;
    QString resposta(2000, ' ');
    cancelado = Utilitarios::CancelaUltimoCupom(retorno, resposta);
  } catch (const std::exception& e) {
    vb::Err().Set(e);
    FuncoesDiv::GravaLogErro(QStringLiteral("DesfazCupom.desfaz"));
  }
  linhas_.clear();
  if (!cancelado) ui::MsgBox(TextoNaoCancelado(cupom.coo), ui::OKOnly | ui::Exclamation, QStringLiteral("Cupom Fiscal"));
}

}  // namespace CupomFiscal
