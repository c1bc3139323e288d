#include "fiscal/MensagemEstendida.h"

#include "common/ClienteAnonimoSql.h"
#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "common/janelas/JanelaVendaCupom.h"
#include "fiscal/FluxoCupom.h"
#include "fiscal/FormatosEcf.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Variant.h"

using namespace FuncoesDiv;

namespace fiscal::MensagemEstendida {

namespace {

QVariantList chaveMensagemEst(const DadosCupom& d) { return {int(intEmpresa), int(intEstab), d.ped_numero, d.ped_compl}; }

bool nuloMensagemEst(const QVariant& v) { return !v.isValid() || vb::IsNull(v); }

QString aparadoMensagemEst(const QVariant& v) { return NuloTexto(v).trimmed(); }

// A key of the agreement company: 0 when Null.
QVariant chaveConvMensagemEst(const QVariant& v) { return nuloMensagemEst(v) ? QVariant(0) : QVariant(vb::CLng(v)); }

// A sum of the programme's spool as a plain regional number (12,5; 30).
QString somaMensagemEst(const QVariant& v) {
  if (nuloMensagemEst(v)) return {};
  return vb::CCur(v).toString();
}

QString blancosMensagemEst(int n) { return QString(n, ' '); }

// The physician of the order: "crm - name", empty without a matching row.
bool medicoMensagemEst(const PedidoCliente& p, QString& texto) {
  texto.clear();
  const QString crm = NuloTexto(p.medCrm);
  if (crm.isEmpty()) return true;
  strSql = " select med_nome from " + NomeTabela(QStringLiteral("medicos")) + " where med_crm = ? ";
  if (!abretabela(adoRSAux7, strSql, cnnBanco, 0, {crm})) return false;
  if (!adoRSAux7.Eof()) texto = crm + " - " + NuloTexto(adoRSAux7.value("med_nome"));
  return true;
}

}  // namespace

QString Corta48(const QString& texto) { return ImpPedOrc::FormataTextoEcf(texto, 48); }
QString Preenche48(const QString& texto) { return ImpPedOrc::PreencheDireita(texto, 48); }
QString Cabecalho48() { return Preenche48(FluxoCupom::CabecalhoParcelas()); }

bool Parcelas(const DadosCupom& dados, QStringList& linhas) {
  strSql = " select * from " + NomeTabela(QStringLiteral("pedidos_parcelas")) +
           " where emp_codigo = ? and est_codigo = ? and ped_numero = ? and ped_compl = ? ";
  if (!abretabela(adoRSAux, strSql, cnnBanco, 1, chaveMensagemEst(dados))) return false;
  const QString data = JanelaVendaCupom::DataPedidoAtiva();
  for (; !adoRSAux.Eof(); adoRSAux.MoveNext())
    linhas << FluxoCupom::LinhaParcela(adoRSAux.value("parc_numero"), adoRSAux.value("parc_vencto"),
                                       NuloTexto(adoRSAux.value("parc_condicao")), adoRSAux.value("parc_valor"), data);
  return true;
}

bool LePedidoCliente(const DadosCupom& dados, PedidoCliente& p) {
  strSql = " select a.*" + ClienteAnonimoSql::Colunas() + ", b.con_cartao as con_cartao_cli, b.con_codigo as con_cod_cli from " +
           ClienteAnonimoSql::Origem() + " where a.emp_codigo = ? and a.est_codigo = ? and a.ped_numero = ? and a.ped_compl = ? " +
           ClienteAnonimoSql::Juncao();
  if (!abretabela(adoRSAux, strSql, cnnBanco, 1, chaveMensagemEst(dados))) return false;
  p = PedidoCliente{};
  if (adoRSAux.Eof()) return true;
  p.cartao = adoRSAux.value("ped_cartao");
  p.cartaoNome = adoRSAux.value("ped_cartao_nome");
  p.autorizacao = adoRSAux.value("ped_autorizacao");
  p.chapa = adoRSAux.value("ped_chapa");
  p.conCodigo = adoRSAux.value("con_codigo");
  p.conCodConv = adoRSAux.value("con_cod_conv");
  p.conWeb = adoRSAux.value("con_web");
  p.medCrm = adoRSAux.value("med_crm");
  p.cfCodigo = adoRSAux.value("cf_codigo");
  p.cfNome = adoRSAux.value("cf_nome");
  p.cfEnderent = adoRSAux.value("cf_enderent");
  p.cfDocto = adoRSAux.value("cf_docto");
  p.conCartao = adoRSAux.value("con_cartao_cli");
  return true;
}

bool Conveniada(const PedidoCliente& p, bool tresChaves, QString& empresa, QString* nome) {
  empresa.clear();
  if (nome) nome->clear();
  QVariantList valores{chaveConvMensagemEst(p.conCodigo)};
  strSql = " select * from " + NomeTabela(QStringLiteral("conveniadas")) + " where con_codigo = ? ";
  if (tresChaves) {
    strSql += " and con_cod_conv = ? and con_web = ? ";
    valores << chaveConvMensagemEst(p.conCodConv) << chaveConvMensagemEst(p.conWeb);
  }
  db::Recordset rs;
  if (!abretabela(rs, strSql, cnnBanco, 1, valores)) return false;
  if (rs.Eof()) return true;
  empresa = NuloTexto(rs.value("con_codigo")) + "-" + NuloTexto(rs.value("con_nome"));
  if (nome) *nome = NuloTexto(rs.value("con_nome"));
  return true;
}

QString LinhaCartao(const PedidoCliente& p) {
  return Corta48(aparadoMensagemEst(p.cartao) + "-" + aparadoMensagemEst(p.cartaoNome));
}

QString LinhaAutorizacao(const PedidoCliente& p, bool exigeCartao) {
  if ((exigeCartao && nuloMensagemEst(p.cartao)) || nuloMensagemEst(p.autorizacao)) return {};
  QString t = "Aut.: " + aparadoMensagemEst(p.autorizacao);
  if (!nuloMensagemEst(p.chapa)) t += "  Chapa: " + aparadoMensagemEst(p.chapa);
  return Preenche48(t);
}

bool Mensagem(Leiaute leiaute, const DadosCupom& dados, bool casoM, QString& texto) {
  texto.clear();
  if (casoM && LeParametro(6, QStringLiteral("93"), false, QStringLiteral("GERAL")) == QLatin1String("S")) {
    QStringList parcelas;
    if (!Parcelas(dados, parcelas)) return false;
    texto += Cabecalho48();
    for (const QString& l : parcelas) texto += l + blancosMensagemEst(8);
  }
  PedidoCliente p;
  if (!LePedidoCliente(dados, p)) return false;
  const bool cartao = !nuloMensagemEst(p.cartao);
  QString empresa;
  const auto comprador = [&] {
    const QString nome = NuloTexto(p.cfNome);
    texto += Corta48(nuloMensagemEst(p.cfCodigo) ? nome : NuloTexto(p.cfCodigo) + "-" + nome);
    texto += Corta48(NuloTexto(p.cfEnderent));
  };
  if (leiaute == Leiaute::Bematech) {
    if (cartao) texto += LinhaCartao(p);
    else if (!casoM) texto += Corta48(aparadoMensagemEst(p.conCartao) + "   " + aparadoMensagemEst(p.cfNome));
    if (!Conveniada(p, casoM, empresa)) return false;
    if (!empresa.isEmpty()) texto += Corta48(empresa);
    texto += LinhaAutorizacao(p, true);
    if (casoM) comprador();
    QString medico;
    if (!medicoMensagemEst(p, medico)) return false;
    texto += "CRM: " + ImpPedOrc::FormataTextoEcf(medico, 43);
  } else {
    if (cartao) texto += LinhaCartao(p);
    if (!Conveniada(p, !cartao, empresa)) return false;
    if (!empresa.isEmpty()) texto += Corta48(empresa);
    texto += LinhaAutorizacao(p, true);
    comprador();
  }
  texto += FluxoCupom::LinhaVendedor(JanelaVendaCupom::VendedorAtivo(), strUsuario);
  if (leiaute == Leiaute::Bematech) texto += blancosMensagemEst(96);
  return true;
}

bool SegundaPortaBematech(const DadosCupom& dados) {
  const QString geral = QStringLiteral("GERAL");
  const QString p130 = LeParametro(6, QStringLiteral("130"), true, geral);
  if (p130 == QLatin1String("N")) return true;
  // The payment form of the second port is asked only where 6/"130" says there is one.
  if (p130 != QLatin1String("S")) return false;
  return LeParametro(6, QStringLiteral("131"), true, geral) == dados.strFormaVinculado;
}

bool Vinculado(Leiaute leiaute, const DadosCupom& dados, QStringList& linhas) {
  const QString branca = blancosMensagemEst(48);
  const bool elgin = leiaute == Leiaute::Elgin;
  linhas << branca << Cabecalho48();
  QStringList parcelas;
  if (!Parcelas(dados, parcelas)) return false;
  for (const QString& l : parcelas) linhas << l + blancosMensagemEst(8);
  if (!elgin) {
    linhas << branca << branca;
    if (dados.blnRestoPrazo)
      linhas << QStringLiteral("Reconheco e pagarei a divida aqui representada. ") << branca << QString(48, '_');
  }
  PedidoCliente p;
  if (!LePedidoCliente(dados, p)) return false;
  const bool cartao = !nuloMensagemEst(p.cartao);
  QString empresa;
  if (elgin) {
    linhas << (cartao ? LinhaCartao(p) : Corta48(NuloTexto(p.cfCodigo) + "-" + NuloTexto(p.cfNome)));
    if (!Conveniada(p, true, empresa)) return false;
    if (!empresa.isEmpty()) linhas << Corta48(empresa);
    if (const QString aut = LinhaAutorizacao(p, false); !aut.isEmpty()) linhas << aut;
    linhas << branca;
  } else if (cartao) {
    linhas << LinhaCartao(p);
    if (!Conveniada(p, false, empresa)) return false;
    if (!empresa.isEmpty()) linhas << Corta48(empresa);
    if (const QString aut = LinhaAutorizacao(p, true); !aut.isEmpty()) linhas << aut;
  }
  linhas << Corta48(NuloTexto(p.cfNome));
  linhas << (nuloMensagemEst(p.cfEnderent) ? branca : Corta48(NuloTexto(p.cfEnderent)));
  linhas << Preenche48((elgin ? QStringLiteral("Codigo: ") : QStringLiteral("Código: ")) + NuloTexto(p.cfCodigo));
  if (elgin)
    linhas << blancosMensagemEst(60) << QStringLiteral("AGRADECEMOS SUA PREFERENCIA!!") << blancosMensagemEst(20)
           << QStringLiteral("VOLTE SEMPRE!!!!!");
  if (leiaute == Leiaute::Bematech &&
      LeParametro(6, QStringLiteral("128"), true, QStringLiteral("GERAL")) == QLatin1String("S")) {
    strSql = " select ped_autorizacao from " + NomeTabela(QStringLiteral("pedidos")) +
             " where emp_codigo = ? and est_codigo = ? and ped_numero = ? and ped_compl = ? ";
    if (!abretabela(adoRSAux2, strSql, cnnBanco, 0, chaveMensagemEst(dados))) return false;
    if (!adoRSAux2.Eof() && !nuloMensagemEst(adoRSAux2.value("ped_autorizacao"))) {
      const QString aut = NuloTexto(adoRSAux2.value("ped_autorizacao"));
      const QString datasus = aut.mid(0, 3) + "." + aut.mid(3, 3) + "." + aut.mid(6, 3) + "." + aut.mid(9, 3) + "." +
                              aut.mid(12, 3);
      strSql = " select datasus, sum(pre_c_desc) as valor_benef, sum(parc_ms) as valor_ms, sum(pre_c_desc + parc_ms) as "
               "total_valor, cpf_benef from " +
               NomeTabela(QStringLiteral("spool_farmaciapopularestorno")) + " where datasus = ? group by datasus, cpf_benef ";
      if (!abretabela(adoRSAux, strSql, cnnBanco, 1, {datasus})) return false;
      const bool linha = !adoRSAux.Eof();
      const auto campo = [&](const char* c) { return linha ? NuloTexto(adoRSAux.value(c)) : QString(); };
      const auto soma = [&](const char* c) { return linha ? somaMensagemEst(adoRSAux.value(c)) : QString(); };
      linhas << Preenche48("Aut. DataSus: " + campo("datasus")) << Preenche48("CPF Beneficiario: " + campo("cpf_benef"))
             << Preenche48("Valor M.S.: " + soma("valor_ms")) << Preenche48("Valor Pagto: " + soma("valor_benef"))
             << Preenche48("Valor Total: " + soma("total_valor")) << QString(48, '_')
             << QStringLiteral("Assinatura do Beneficiario:                     ");
    }
  }
  linhas << branca;
  return true;
}

}  // namespace fiscal::MensagemEstendida
