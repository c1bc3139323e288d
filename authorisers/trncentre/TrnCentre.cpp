#include "authorisers/TrnCentre.h"

#include "authorisers/trncentre/Trn.h"
#include "authorisers/troca/Troca.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Error.h"

#include <QFile>
#include "common/FuncoesDiv.h"
#include "common/Sessao.h"

namespace TrnCentre {

using namespace FuncoesDiv;

std::optional<QStringList> ItensAprovados(const QString& nsu) {
  db::Recordset rs;
  strSql = QStringLiteral("select prod_codigo from ") + NomeTabela("novartis_efetivado_itens") +
           QStringLiteral(" where nsu_adm = ? order by id");
  if (!abretabela(rs, strSql, cnnBanco, 1, {Novartis::NsuForma(nsu)})) return std::nullopt;
  QStringList codigos;
  for (; !rs.Eof(); rs.MoveNext()) codigos << NuloTexto(rs.value(0));
  return codigos;
}

bool DesfazVenda(const QString& nsu, const convenio::Pendencia& venda) {
  std::optional<Novartis::JanelaTrn> janela;
  QString autorizacao;
  vb::Currency valor;
  {
    db::Recordset rs;
    if (abretabela(rs,
                   QStringLiteral("select descr_ope, n_cartao_cli, cod_autorizacao, pre_liq from ") +
                       NomeTabela("novartis_efetivado") + QStringLiteral(" where nsu_adm = ? order by id"),
                   cnnBanco, 1, {Novartis::NsuForma(nsu)}) &&
        !rs.Eof()) {
      janela = Novartis::JanelaTrn{NuloTexto(rs.value(0)), NuloTexto(rs.value(1))};
      autorizacao = NuloTexto(rs.value(2));
      if (!rs.value(3).isNull()) valor = vb::CCur(rs.value(3));
    }
  }
  // The sale's row unreadable (the connection lost, the row never written): the undo goes with
  // the operator and card its pending mark was written with.
  for (const QString& numero : {Novartis::NsuForma(nsu), nsu})
    if (!janela)
      if (const auto marca = convenio::PendenciaEmMaos(cnnBanco, convenio::kPendTrnCentre, numero))
        janela = Novartis::JanelaTrn{marca->operador, marca->cartao};
  // Named before the undo, which lets its mark go: the approval's numbers, the sale's order.
  convenio::Pendencia p = Novartis::AprovacaoTrn(nsu, janela ? janela->cartao : QString(), autorizacao, valor);
  p.ped_numero = venda.ped_numero;
  p.ped_compl = venda.ped_compl;
  if (!janela) {
    Novartis::AvisaDesfazimentoPendente(p);
    return false;
  }
  Novartis::EstadoTrn& e = Novartis::estado();
  if (e.strTrnPastaReq.isEmpty()) Novartis::DefinePastas();
  if (e.strTrnCnpjEstab.isEmpty()) e.strTrnCnpjEstab = Novartis::CnpjEstabelecimento();
  e.varTrnNsuAdm = Novartis::NsuForma(nsu);
  if (Novartis::TrnDesfazVenda(*janela)) Novartis::TrnLeDesfazVenda();
  else e.blnTrnFalha = true;
  if (e.blnTrnFalha) Novartis::AvisaDesfazimentoPendente(p);
  else convenio::AvisaDesfeita(p);
  return !e.blnTrnFalha;
}

namespace {
// A reply that refuses: a message line other than the W809 notice, or a result above 09.
bool respostaRecusa(const QString& arquivo) {
  QStringList linhas;
  if (troca::LeResposta(arquivo, &linhas, troca::LinhasDeCampo({QStringLiteral("009-000")})) != troca::Leitura::Lida)
    return false;
  bool recusa = false, resultado = false;
  for (const QString& l : linhas) {
    if (l.startsWith(QLatin1String("030-000")) && l.mid(10, 4) != QLatin1String("W809")) recusa = true;
    if (l.startsWith(QLatin1String("009-000"))) {
      resultado = true;
      bool ok = false;
      const int codigo = l.mid(10, 2).toInt(&ok);
      if (!ok || codigo > 9) recusa = true;
    }
  }
  return recusa && resultado;
}

// The NSU an approval's reply carries (field 012, 12 digits), empty when it has none legible.
QString nsuDaResposta(const QString& arquivo) {
  QStringList linhas;
  if (troca::LeResposta(arquivo, &linhas, troca::LinhasDeCampo({QStringLiteral("009-000")})) != troca::Leitura::Lida)
    return {};
  for (const QString& l : linhas)
    if (l.startsWith(QLatin1String("012-000"))) {
      const QString nsu = l.mid(10, 12);
      bool ok = false;
      if (nsu.size() == 12 && (nsu.toLongLong(&ok), ok)) return nsu;
    }
  return {};
}
}  // namespace

convenio::DesfechoPendencia DesfazPendente(const convenio::Pendencia& p) {
  convenio::DesfechoPendencia d;
  if (p.situacao == QLatin1String("E")) {
    if (!p.pedido.isEmpty() && troca::RetiraRequisicao(p.pedido)) {
      d.estado = convenio::DesfechoPendencia::NadaValeu;
      return d;
    }
    if (!p.arquivo.isEmpty() && troca::ArquivoExiste(p.arquivo) && respostaRecusa(p.arquivo)) {
      QFile::remove(p.arquivo);
      d.estado = convenio::DesfechoPendencia::NadaValeu;
      return d;
    }
  }
  // A request that carries no NSU (the voucher) has it in its reply, when that was kept.
  QString nsu = p.nsu;
  if (nsu.isEmpty() && !p.arquivo.isEmpty() && troca::ArquivoExiste(p.arquivo)) d.nsu = nsu = nsuDaResposta(p.arquivo);
  if (nsu.isEmpty()) {
    d.motivo = QStringLiteral("sem o NSU, não pôde ser desfeita");
    return d;
  }
  Novartis::EstadoTrn& e = Novartis::estado();
  if (e.strTrnPastaReq.isEmpty()) Novartis::DefinePastas();
  if (e.strTrnCnpjEstab.isEmpty()) e.strTrnCnpjEstab = Novartis::CnpjEstabelecimento();
  e.varTrnNsuAdm = Novartis::NsuForma(nsu);
  const Novartis::JanelaTrn janela{p.operador, p.cartao};
  const bool desfeita = Novartis::TrnDesfazVenda(janela) && (Novartis::TrnLeDesfazVenda(), !e.blnTrnFalha);
  e.varTrnNsuAdm.clear();
  // The approved reply of the sale is handled now, whatever became of the undo.
  if (!p.arquivo.isEmpty() && troca::ArquivoExiste(p.arquivo)) QFile::remove(p.arquivo);
  if (!desfeita) {
    d.motivo = QStringLiteral("o seu desfazimento ") + Novartis::DestinoDesfazimento();
    return d;
  }
  d.estado = convenio::DesfechoPendencia::Desfeita;
  // The programme's rows of a sale that no longer stands.
  try {
    cnnBanco.BeginTrans();
    Executa(QStringLiteral("delete from novartis_efetivado_itens where nsu_adm = ?"), {Novartis::NsuForma(nsu)});
    Executa(QStringLiteral("delete from novartis_efetivado where nsu_adm = ?"), {Novartis::NsuForma(nsu)});
    cnnBanco.CommitTrans();
  } catch (const std::exception& ex) {
    try {
      if (cnnBanco.transactionLevel() > 0) cnnBanco.RollbackTrans();
    } catch (const std::exception&) {
    }
    vb::Err().Set(ex);
    GravaLogErro(QStringLiteral("TrnCentre.DesfazPendente"));
  }
  return d;
}

}  // namespace TrnCentre
