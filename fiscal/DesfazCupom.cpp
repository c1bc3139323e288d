#include "fiscal/DesfazCupom.h"

#include "common/FuncoesDiv.h"
#include "common/ImpressoraFiscal.h"
#include "common/Sessao.h"
#include "fiscal/AcertoCupom.h"
#include "fiscal/LeitoresEcf.h"
#include "fiscal/frmvenUtilitarios.h"
#include "platform/ecf/Family.h"
#include "platform/vb/Error.h"

namespace CupomFiscal {

namespace {
// The family of the printer that printed the coupon; the station's configured one otherwise.
ecf::Family familiaDesfaz(const CupomDaVenda& cupom) {
  return cupom.familia ? *cupom.familia : ecf::familyOfModel(FuncoesNfp::ModeloEstacao());
}
QString numeroDesfaz(qint32 coo) { return coo > 0 ? QStringLiteral(" %1").arg(coo) : QString(); }
}  // namespace

QString DesfazCupom::TextoNaoCancelado(qint32 coo) {
  return QStringLiteral("A venda não foi gravada e a impressora não cancelou o cupom fiscal%1. Verifique a "
                        "impressora (papel, cabo): ele será cancelado ao começar a próxima venda, ou em Utilitários "
                        "do ECF, \"Cancela Último Cupom Fiscal\".")
      .arg(numeroDesfaz(coo));
}

QString DesfazCupom::TextoNaoCanceladoSemBanco(qint32 coo) {
  return QStringLiteral("A venda não foi gravada, pois a conexão com o banco de dados foi perdida, e o cupom fiscal%1 "
                        "não foi cancelado: ele será cancelado ao começar a próxima venda, com o banco de dados de "
                        "volta.")
      .arg(numeroDesfaz(coo));
}

QString DesfazCupom::TextoNaoPermitido(qint32 coo) {
  return QStringLiteral("A venda não foi gravada e a impressora não permite cancelar o cupom fiscal%1: ele fica "
                        "valendo na impressora. Guarde-o e informe o número ao responsável pela escrita fiscal.")
      .arg(numeroDesfaz(coo));
}

QString DesfazCupom::TextoCancelado(const Utilitarios::CancelamentoCupom& c, qint32 coo) {
  QString antes;
  if (c.vinculadoEncerrado && c.estornos > 0)
    antes = QStringLiteral(", depois de encerrar e estornar o comprovante vinculado");
  else if (c.vinculadoEncerrado)
    antes = QStringLiteral(", depois de encerrar o comprovante vinculado");
  else if (c.estornos > 0)
    antes = QStringLiteral(", depois de estornar o comprovante vinculado");
  return QStringLiteral("A venda não foi gravada e a impressora cancelou o cupom fiscal%1%2.")
      .arg(numeroDesfaz(coo), antes);
}

void DesfazCupom::guarda() {
  if (guardado_) return;
  guardado_ = true;
  cupom_ = CupomAtual();
  if (!cupom_.aberto || cupom_.coo <= 0 || familiaDesfaz(cupom_) != ecf::Family::Mecaf) return;
  // A transaction a failed commit closed has nothing left to read.
  if (cnnBanco.transactionLevel() == 0) return;
  try {
    // The rows are this printer's: its number is read on a channel opened for it.
    FuncoesNfp::CanalMecafNfp canal;
    if (canal.aberto()) linhas_ = FuncoesNfp::GuardaCupom(cupom_.coo);
  } catch (const std::exception&) {
    linhas_.clear();
  }
}

QString DesfazCupom::desfaz() {
  if (!guardado_) guarda();
  const CupomDaVenda cupom = cupom_;
  cupom_ = {};
  guardado_ = false;
  if (!cupom.aberto) {
    linhas_.clear();
    return {};
  }
  CupomAtual() = {};
  Utilitarios::CancelamentoCupom c;
  bool semBanco = false;
  try {
    // The mirror keeps every COO the printer counted: the rows the sale wrote; when they could
    // not be kept (a refused commit), the cancellation mirrors the coupon it cancels. Rows a
    // lost database refuses wait on the station; the coupon is cancelled all the same.
    if (!linhas_.isEmpty()) {
      try {
        cnnBanco.BeginTrans();
        try {
          FuncoesNfp::RegravaCupom(linhas_);
          cnnBanco.CommitTrans();
        } catch (...) {
          cnnBanco.RollbackTrans();
          throw;
        }
      } catch (const std::exception& e) {
        vb::Err().Set(e);
        FuncoesDiv::GravaLogErro(QStringLiteral("DesfazCupom.desfaz"));
        Utilitarios::GuardaEspelhoPendente(linhas_);
      }
    }
    qint16 retorno = 0;
    QString resposta(2000, ' ');
    c = Utilitarios::CancelaCupomComVinculado(retorno, resposta, cupom.coo, false, familiaDesfaz(cupom));
  } catch (const std::exception& e) {
    vb::Err().Set(e);
    FuncoesDiv::GravaLogErro(QStringLiteral("DesfazCupom.desfaz"));
    semBanco = cnnBanco.perdida();
  }
  linhas_.clear();
  // A coupon the printer may still cancel stays marked: the next sale's start settles it.
  if (c.cancelado || c.naoPermitido) LimpaMarcaCupom();
  if (c.cancelado) return TextoCancelado(c, cupom.coo);
  if (c.naoPermitido) return TextoNaoPermitido(cupom.coo);
  if (semBanco) return TextoNaoCanceladoSemBanco(cupom.coo);
  return TextoNaoCancelado(cupom.coo);
}

}  // namespace CupomFiscal
