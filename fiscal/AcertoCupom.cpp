#include "fiscal/AcertoCupom.h"

#include "common/FuncoesDiv.h"
#include "common/ImpressoraFiscal.h"
#include "common/ParamChaves.h"
#include "common/Sessao.h"
#include "fiscal/DesfazCupom.h"
#include "fiscal/LeitoresEcf.h"
#include "fiscal/frmvenUtilitarios.h"
#include "platform/ecf/Family.h"
#include "platform/ui/App.h"
#include "platform/ui/Messages.h"
#include "platform/vb/Error.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace CupomFiscal {

namespace {

// Whether the sale of the mark was stored with that coupon; nothing when the database cannot
// tell (the mark is kept for the next start).
std::optional<bool> gravadaAcerto(const MarcaCupom& m) {
  try {
    QSqlQuery q = cnnBanco.Run(" select ped_numcf from " + FuncoesDiv::NomeTabela(QStringLiteral("pedidos")) +
                                   " where emp_codigo = ? and est_codigo = ? and ped_numero = ? and upper(ped_compl) = ? ",
                               {m.empresa, m.estab, m.ped_numero, m.ped_compl.toUpper()});
    if (!q.next()) return false;
    return q.value(0).toString().trimmed().toLongLong() == m.coo;
  } catch (const std::exception& e) {
    vb::Err().Set(e);
    FuncoesDiv::GravaLogErro(QStringLiteral("AcertoCupom.gravada"));
    return std::nullopt;
  }
}

QString textoAcerto(const Utilitarios::CancelamentoCupom& c, qint32 coo, const std::optional<MarcaCupom>& marca,
                    std::optional<bool> aberto) {
  const QString pedido = marca ? QStringLiteral(" (pedido %1)").arg(marca->ped_numero) : QString();
  // What was left, named as it was: an open coupon only where it was certainly open (the
  // printer says so, or its closing was never asked); what follows names it by its number.
  const bool vinculado =
      c.vinculadoEncerrado || c.estornos > 0 || (marca && marca->passo == MarcaCupom::Passo::Vinculado);
  const bool fechado = aberto ? !*aberto : marca && marca->passo != MarcaCupom::Passo::Aberto &&
                                                   marca->passo != MarcaCupom::Passo::Abrindo;
  QString inicio;
  if (vinculado)
    inicio = QStringLiteral("Uma venda interrompida%1 deixou o comprovante vinculado do cupom fiscal na impressora. ")
                 .arg(pedido);
  else if (fechado)
    inicio = QStringLiteral("Uma venda interrompida%1 deixou na impressora um cupom fiscal que não foi gravado. ").arg(pedido);
  else
    inicio = QStringLiteral("Uma venda interrompida%1 deixou um cupom fiscal aberto na impressora. ").arg(pedido);
  if (c.cancelado) return inicio + DesfazCupom::TextoCancelado(c, c.coo > 0 ? c.coo : coo);
  if (c.naoPermitido) return inicio + DesfazCupom::TextoNaoPermitido(coo);
  return inicio + DesfazCupom::TextoNaoCancelado(coo);
}

}  // namespace

QString ArquivoMarcaCupom() {
  return ui::App::Relative(QStringLiteral("cupom_em_venda_%1.json").arg(strEstacao.trimmed()));
}

void MarcaCupomAberto(const MarcaCupom& m) {
  QSaveFile f(ArquivoMarcaCupom());
  const QJsonObject o{{"empresa", m.empresa},
                      {"estab", m.estab},
                      {"pedido", QString::number(m.ped_numero)},
                      {"compl", m.ped_compl},
                      {"coo", m.coo},
                      {"passo", int(m.passo)},
                      {"cancelando", m.cancelando},
                      {"gravada", m.gravada}};
  if (f.open(QIODevice::WriteOnly)) {
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    f.write(QJsonDocument(o).toJson(QJsonDocument::Compact));
    if (f.commit()) return;
  }
  vb::Err().Set(vb::Error(vb::ErrPathNotFound, QStringLiteral("Não foi possível gravar %1.").arg(f.fileName())));
  FuncoesDiv::GravaLogErro(QStringLiteral("AcertoCupom.MarcaCupomAberto"));
}

std::optional<MarcaCupom> LeMarcaCupom() {
  QFile f(ArquivoMarcaCupom());
  if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
  const QJsonObject o = QJsonDocument::fromJson(f.readAll()).object();
  MarcaCupom m;
  m.empresa = o.value("empresa").toInt();
  m.estab = o.value("estab").toInt();
  m.ped_numero = o.value("pedido").toString().toLongLong();
  m.ped_compl = o.value("compl").toString();
  m.coo = o.value("coo").toInt();
  m.passo = MarcaCupom::Passo(o.value("passo").toInt(int(MarcaCupom::Passo::Aberto)));
  m.cancelando = o.value("cancelando").toBool();
  m.gravada = o.value("gravada").toBool();
  // A mark that cannot be read names no sale.
  if (m.ped_numero <= 0 && m.coo <= 0) return std::nullopt;
  return m;
}

void MarcaCancelando() {
  if (std::optional<MarcaCupom> m = LeMarcaCupom(); m && !m->cancelando) {
    m->cancelando = true;
    MarcaCupomAberto(*m);
  }
}

void MarcaCupomGravado() {
  if (std::optional<MarcaCupom> m = LeMarcaCupom(); m && !m->gravada) {
    m->gravada = true;
    MarcaCupomAberto(*m);
  }
}

void MostraAcerto(const AcertoCupom& acerto) {
  if (acerto.houve) ui::MsgBox(acerto.mensagem, ui::OKOnly | ui::Information, QStringLiteral("Cupom Fiscal"));
}

void LimpaMarcaCupom() { QFile::remove(ArquivoMarcaCupom()); }

AcertoCupom AcertaInterrupcao() {
  AcertoCupom r;
  QStringList textos;
  // The kept reductions are written first; the coupon, which stops the next sale, is told first.
  QString z;
  try {
    Utilitarios::GravaReducoesPendentes(z);
    // The mirror's writes a lost database refused, before any coupon is settled.
    Utilitarios::GravaEspelhoPendente();

    const std::optional<MarcaCupom> marca = LeMarcaCupom();
    bool cancela = false;
    std::optional<bool> aberto;
    if (marca) {
      const std::optional<bool> gravada = marca->gravada ? std::optional<bool>(true) : gravadaAcerto(*marca);
      if (gravada && *gravada) LimpaMarcaCupom();
      if (gravada && !*gravada) {
        // The printer asked first: a coupon it never opened is nothing to settle, and one it
        // did is never taken for an earlier one.
        const std::optional<FuncoesNfp::EstadoImpressora> estado = FuncoesNfp::LeEstadoImpressora();
        if (!estado) {
          textos << QStringLiteral("Uma venda interrompida (pedido %1) pode ter deixado um cupom fiscal na impressora, "
                                   "mas a impressora não respondeu. Verifique-a (ligada, cabo, papel): o acerto será "
                                   "feito ao começar a próxima venda.")
                        .arg(marca->ped_numero);
        } else {
          aberto = estado->cupomAberto;
          const bool nuncaAberto = marca->coo > 0 ? estado->coo < marca->coo : !estado->cupomAberto.value_or(true);
          if (nuncaAberto) LimpaMarcaCupom();
          cancela = !nuncaAberto;
        }
      }
    }
    // Without a mark, the MECAF printer says itself whether it holds a coupon open. A station
    // whose printer models are not set (it sells no coupon) has no printer to ask.
    if (!cancela && !marca && !Param::LeParametro(Param::VariosModelosImpressora, false).trimmed().isEmpty() &&
        ecf::familyOfModel(FuncoesNfp::ModeloEstacao()) == ecf::Family::Mecaf) {
      cancela = FuncoesNfp::CupomAbertoMecaf();
      if (cancela) aberto = true;
    }
    if (cancela) {
      const qint32 coo = marca ? marca->coo : 0;
      qint16 retorno = 0;
      QString resposta(2000, ' ');
      // Quietly: the settling's one message says what a refusal means (the paper still out).
      Utilitarios::CancelamentoCupom c = Utilitarios::CancelaCupomComVinculado(retorno, resposta, coo, true);
      // A cancellation sent before the station stopped, now refused: the printer carried it out.
      if (c.naoPermitido && marca && marca->cancelando) {
        c.naoPermitido = false;
        c.cancelado = true;
        Utilitarios::EspelhaCupomJaCancelado(coo);
      }
      if (c.cancelado || c.naoPermitido) LimpaMarcaCupom();
      textos << textoAcerto(c, coo, marca, aberto);
    }
    // A cancellation of the last coupon stopped half-way, no sale's mark behind it.
    if (const QString t = Utilitarios::ConcluiCancelamentoInterrompido(); !t.isEmpty()) textos << t;
  } catch (const std::exception& e) {
    vb::Err().Set(e);
    FuncoesDiv::GravaLogErro(QStringLiteral("AcertoCupom.AcertaInterrupcao"));
    textos << vb::Err().Description;
  }
  if (!z.isEmpty()) textos << z;
  r.houve = !textos.isEmpty();
  r.mensagem = textos.join(QString(QChar(10)) + QChar(13));
  return r;
}

}  // namespace CupomFiscal
