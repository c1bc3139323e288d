#include "common/parametros/EdicaoParametros.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "common/parametros/SenhaLiberacao.h"
#include "platform/vb/Error.h"
#include "platform/vb/Variant.h"

using namespace FuncoesDiv;

namespace EdicaoParametros {

namespace {

const QString kColunas =
    QStringLiteral(" par_tabela, par_posicao, par_estacao, par_descricao, par_coment, par_seq, par_modulo, par_obs ");

Linha linhaDe(const db::Recordset& rs) {
  Linha l;
  l.tabela = short(rs.value(0).toInt());
  l.posicao = NuloTexto(rs.value(1));
  l.estacao = NuloTexto(rs.value(2));
  l.descricao = vb::IsNull(rs.value(3)) ? vb::Null() : QVariant(NuloTexto(rs.value(3)));
  l.coment = NuloTexto(rs.value(4));
  l.seq = rs.value(5);
  l.modulo = NuloTexto(rs.value(6));
  l.obs = NuloTexto(rs.value(7));
  return l;
}

void mensagem(const QString& texto, const QString& titulo) {
  strMensagem = texto;
  strBotoes = QStringLiteral("16");
  strTitulo = titulo;
  Mensagem();
}

}  // namespace

const QVector<Aba>& Abas() {
  static const QVector<Aba> abas = {
      {"Geral", "GrdGeral", "ContainerGEral", "GERAL"},
      {"Cadastro", "grdCadastro", "COntainerCadastro", "CADASTRO"},
      {"Conta Pagar", "grdPagar", "ContainerPagar", "PAGAR"},
      {"Conta Receber", "grdReceber", "COntainerReceber", "RECEBER"},
      {"Bancário", "grdBanco", "COntainerBancario", "BANCO"},
      {"Caixa", "grdCaixa", "COntainerCaixa", "CAIXA"},
      {"Estoque", "grdEstoque", "COntainerEstoque", "ESTOQUE"},
      {"Rezeza", "grdVenda", "GridContainer1", "VENDAS"},
      {"Relatório", "grdRelatorio", "ContainerRelatorio", "RELATORIO"},
      {"Pneus", "grdPneus", "ContainerPneus", "PNEUS"},
      {"Apoio", "grdFarmacia", "COntainerFarmacia", "FARMACIA"},
      {"Sngpc", "grdSngpc", "COntainerSngpc", "SNGPC"},
      {"Terminal", "grdTerminal", "COntainerTerminal", "TERMINAL"},
      {"Impressora", "grdImpressora", "COntainerImpressora", "IMPRESSORA"},
  };
  return abas;
}

int IndiceAba(const QString& modulo) {
  const auto& abas = Abas();
  for (int i = 0; i < abas.size(); ++i)
    if (abas[i].modulo == modulo) return i;
  return -1;
}

const QStringList& OrdemCarga() {
  static const QStringList ordem = {"GERAL", "VENDAS", "CADASTRO", "RELATORIO", "PAGAR", "PNEUS", "RECEBER",
                                    "FARMACIA", "BANCO", "SNGPC", "CAIXA", "TERMINAL", "ESTOQUE", "IMPRESSORA"};
  return ordem;
}

bool LeModulo(const QString& modulo, QVector<Linha>& linhas) {
  linhas.clear();
  strSql = " select" + kColunas + "from " + NomeTabela(QStringLiteral("parametros")) +
           " where par_modulo = ? order by par_seq, par_tabela, par_posicao, par_estacao ";
  db::Recordset rs;
  if (!abretabela(rs, strSql, cnnBanco, 1, {modulo})) return false;
  for (; !rs.Eof(); rs.MoveNext()) linhas.append(linhaDe(rs));
  return true;
}

bool LeLinha(short tabela, const QString& posicao, const QString& estacao, Linha& linha) {
  const QString sql = " select" + kColunas + "from " + NomeTabela(QStringLiteral("parametros")) +
                      " where par_tabela = ? and par_posicao = ? and par_estacao = ? ";
  db::Recordset rs;
  if (!abretabela(rs, sql, cnnBanco, 1, {int(tabela), posicao, estacao}) || rs.Eof()) return false;
  linha = linhaDe(rs);
  return true;
}

bool Secreto(const Linha& linha) { return Param::EhSenhaLiberacao(linha.tabela, linha.posicao); }

QString TextoExibido(const Linha& linha) {
  const QString valor = NuloTexto(linha.descricao);
  if (!Secreto(linha)) return valor;
  // The stored text is a hash: its length says nothing about the password.
  return valor.isEmpty() ? QString() : QStringLiteral("******");
}

QString TextoParaEditar(const Linha& linha) { return Secreto(linha) ? QString() : NuloTexto(linha.descricao); }

bool GravaValor(const Linha& linha, const QString& texto) {
  if (!blnSupervisor) {
    mensagem(QStringLiteral("Opção disponível apenas para usuários autorizados!"),
             QStringLiteral("autorização de acesso negado"));
    return false;
  }
  // An emptied value is not filled in, as an empty default is.
  QVariant valor = texto.isEmpty() ? vb::Null() : QVariant(texto);
  if (Secreto(linha)) {
    if (texto.isEmpty()) return true;
    valor = Param::GuardaSenha(texto);
  }
  try {
    const int n = Executa(" update " + NomeTabela(QStringLiteral("parametros")) +
                              " set par_descricao = ? where par_tabela = ? and par_posicao = ? and par_estacao = ? ",
                          {valor, int(linha.tabela), linha.posicao, linha.estacao});
    if (n == 0) {
      mensagem("O parâmetro " + linha.rotulo() + " não foi identificado!" + QChar(13) +
                   "Contate o administrador do sistema!",
               QStringLiteral("Erro de parametrização"));
      return false;
    }
  } catch (const vb::Error& e) {
    vb::Err().Set(e);
    GravaLogErro(QStringLiteral("FrmParametros.imgGeralG_Click"));
    mensagem(QStringLiteral("Não foi possível gravar o parâmetro ") + linha.rotulo() + "!" + QChar(13) + e.description(),
             QStringLiteral("Erro de parametrização"));
    return false;
  }
  return true;
}

}  // namespace EdicaoParametros
