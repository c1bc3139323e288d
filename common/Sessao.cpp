#include "common/Sessao.h"

#include "common/FuncoesDiv.h"

#include <QCoreApplication>
#include <QRandomGenerator>

QString strEstacao;
QString strArquivoIni;
short intEmpresa = Sessao::Nenhum;
short intEstab = Sessao::Nenhum;
QString strEstabNome;

db::Connection cnnBanco;
bool blnConectado = false;
QString strBanco;
QString strConexao;
QString strServidor;
QString strUsuario;
bool blnSupervisor = false;
QString strOwner;
QString strChaveCripto;
QString strPastaLayouts;

QString strSql;
QString strCmd;
QString strSqlProcura;

QString strMensagem;
QString strBotoes;
QString strTitulo;
QString strResposta;

db::Recordset adoRSAux;
db::Recordset adoRSAux2;
db::Recordset adoRSAux4;
db::Recordset adoRSAux7;
db::Recordset adoRSAux8;
db::Recordset adoRSRelatorio;
db::Recordset adoRSCadastro;

QPointer<QWidget> objFormAtivo;
short intRespostaEcf = 0;
bool blnVendaLiberada = false;
bool blnBuscaDireta = false;
int lngComandaCarregada = 0;
QString strPedidoCarregado;
QString strCliConsignado;
QVariant varTextoLayout;
QString strEcfCodErro;
QString strEcfMsgErro;
QString strEcfRetorno;
short intConvenioComunix = 0;
bool blnCartaoComunix = false;
bool blnCartaoComunixAtivo = false;
QString strNsuTrnCentre;
bool blnTodosComReceitaComunix = false;
QString strRetornoComunix;
QDate dtDataAtual;

QString strMsgPromocional;
int lngCorMsgPromocional = 0;
int lngVelMsgPromocional = 0;
QString strVelFotos;
xarray::XArray xaFotos;
xarray::XArray xaComposicao;
xarray::XArray xaImpressaoPedido;
short intFotoAtual = 0;

namespace Sessao {

void Reinicia() {
  for (db::Recordset* rs : {&adoRSAux, &adoRSAux2, &adoRSAux7, &adoRSAux8, &adoRSRelatorio, &adoRSCadastro}) rs->Close();
  cnnBanco.Close();
  strEstacao.clear();
  strArquivoIni.clear();
  intEmpresa = intEstab = Nenhum;
  strEstabNome.clear();
  FuncoesDiv::EsqueceNomeEstabelecimento();
  blnConectado = false;
  strBanco.clear();
  strConexao.clear();
  strServidor.clear();
  strUsuario.clear();
  blnSupervisor = false;
  strOwner.clear();
  strChaveCripto.clear();
  strPastaLayouts.clear();
  strSql.clear();
  strCmd.clear();
  strSqlProcura.clear();
  strMensagem.clear();
  strBotoes.clear();
  strTitulo.clear();
  strResposta.clear();
  objFormAtivo = nullptr;
  intRespostaEcf = 0;
  blnVendaLiberada = blnBuscaDireta = false;
  lngComandaCarregada = 0;
  strPedidoCarregado.clear();
  strCliConsignado.clear();
  varTextoLayout.clear();
  strEcfCodErro.clear();
  strEcfMsgErro.clear();
  strEcfRetorno.clear();
  intConvenioComunix = 0;
  blnCartaoComunix = blnCartaoComunixAtivo = blnTodosComReceitaComunix = false;
  strRetornoComunix.clear();
  strNsuTrnCentre.clear();
  dtDataAtual = QDate();
  strMsgPromocional.clear();
  lngCorMsgPromocional = lngVelMsgPromocional = 0;
  strVelFotos.clear();
  xaFotos = xarray::XArray();
  xaComposicao = xarray::XArray();
  xaImpressaoPedido = xarray::XArray();
  intFotoAtual = 0;
}

}  // namespace Sessao

QString Sessao::MarcaSessao() {
  // The process and a random part: unique among the sessions running at once, on one computer
  // or on several that share a name.
  static const QString marca = QStringLiteral("#%1.%2")
                                   .arg(QCoreApplication::applicationPid())
                                   .arg(QRandomGenerator::system()->bounded(1000000), 6, 10, QLatin1Char('0'));
  return marca;
}

QString Sessao::EstacaoRelatorio(int largura) { return EstacaoRelatorioDe(strEstacao, largura); }

QString Sessao::EstacaoRelatorioDe(const QString& estacao, int largura) {
  const QString marca = MarcaSessao();
  return estacao.left(qMax(0, largura - int(marca.size()))) + marca;
}
