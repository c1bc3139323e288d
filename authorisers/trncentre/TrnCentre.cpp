#include "authorisers/TrnCentre.h"

#include "authorisers/trncentre/Trn.h"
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

bool DesfazVenda(const QString& nsu) {
  db::Recordset rs;
  if (!abretabela(rs,
                  QStringLiteral("select descr_ope, n_cartao_cli from ") + NomeTabela("novartis_efetivado") +
                      QStringLiteral(" where nsu_adm = ? order by id"),
                  cnnBanco, 1, {Novartis::NsuForma(nsu)}) ||
      rs.Eof())
    return false;
  const Novartis::JanelaTrn janela{NuloTexto(rs.value(0)), NuloTexto(rs.value(1))};
  rs.Close();
  Novartis::EstadoTrn& e = Novartis::estado();
  if (e.strTrnPastaReq.isEmpty()) Novartis::DefinePastas();
  if (e.strTrnCnpjEstab.isEmpty()) e.strTrnCnpjEstab = Novartis::CnpjEstabelecimento();
  e.varTrnNsuAdm = Novartis::NsuForma(nsu);
  if (Novartis::TrnDesfazVenda(janela)) Novartis::TrnLeDesfazVenda();
  else e.blnTrnFalha = true;
  if (e.blnTrnFalha) Novartis::AvisaDesfazimentoPendente(e.varTrnNsuAdm);
  return !e.blnTrnFalha;
}

}  // namespace TrnCentre
