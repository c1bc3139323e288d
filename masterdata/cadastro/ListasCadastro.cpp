#include "masterdata/cadastro/ListasCadastro.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "platform/db/Recordset.h"
#include "platform/vb/Format.h"
#include "platform/vb/Variant.h"

#include <QHash>

namespace Cadastro {

namespace {

using Banda = BandaLista;
using Alinha = AlinhaLista;
using FuncoesDiv::NuloTexto;

// A column written as stored, and one written through NuloTexto.
ColunaLista campoLista(const char* titulo, const char* campo, const char* coluna, double esquerda, double largura) {
  ColunaLista c;
  c.titulo = QString::fromUtf8(titulo);
  c.campo = QString::fromLatin1(campo);
  c.coluna = QString::fromLatin1(coluna);
  c.esquerda = esquerda;
  c.largura = largura;
  return c;
}
ColunaLista textoLista(const char* titulo, const char* campo, const char* coluna, double esquerda, double largura) {
  ColunaLista c = campoLista(titulo, campo, coluna, esquerda, largura);
  c.comoTexto = true;
  return c;
}
// A label of a block, in the detail at its own place.
ColunaLista rotuloLista(const char* titulo, double esquerda, double topo, double largura) {
  ColunaLista c;
  c.titulo = QString::fromUtf8(titulo);
  c.bandaTitulo = Banda::Detalhe;
  c.tituloEsquerda = esquerda;
  c.tituloTopo = topo;
  c.tituloLargura = largura;
  return c;
}
ColunaLista noTopo(ColunaLista c, double topo) {
  c.topo = topo;
  return c;
}

DesenhoLista desenhoLista(const char* nome, const char* titulo, const char* legenda = nullptr) {
  DesenhoLista d;
  d.nome = QString::fromLatin1(nome);
  d.titulo = QString::fromUtf8(titulo);
  d.legenda = legenda ? QString::fromUtf8(legenda) : d.titulo;
  return d;
}

// The code-and-description lists.
DesenhoLista codigoDescricao(const char* nome, const char* titulo, const char* legenda, const char* codigo,
                             const char* descricao, double largura = 9641) {
  DesenhoLista d = desenhoLista(nome, titulo, legenda);
  d.largura = largura;
  ColunaLista desc = textoLista("Descrição", "fldDescricao", descricao, 1680, 7800);
  desc.tituloEsquerda = 1674;
  desc.tituloLargura = 4240;
  d.colunas = {campoLista("Código", "fldCodigo", codigo, 142, 1500), desc};
  return d;
}

// The code-and-description lists whose headings stand in a band of their own, above the first
// row and at the top of every page, over a right-aligned code.
DesenhoLista cincoBandas(DesenhoLista d, double alturaCabecalho, double esquerdaCodigo, double larguraCodigo) {
  d.forma = DesenhoLista::Forma::Grupo;
  d.cabecalhoGrupo = QStringLiteral("GroupHeader3");
  d.rodapeGrupo = QStringLiteral("GroupFooter3");
  d.repeteGrupo = true;
  d.alturaGrupo = 225;
  d.alturaRodapeGrupo = 0;
  d.alturaCabecalho = alturaCabecalho;
  d.alturaDetalhe = 225;
  d.topoCampos = 0;
  d.reguaTitulos = false;
  d.posicoes = {{QStringLiteral("acrTlo_Titulo"), {2409, 13, 5245, 567}},
                {QStringLiteral("imgLogo"), {210, 150, 1845, 840}},
                {QStringLiteral("lblEmpresa"), {2430, 735, 5250, 345}},
                {QStringLiteral("lblSistema"), {6945, 0, 2551, 225}}};
  ColunaLista& codigo = d.colunas[0];
  codigo.esquerda = esquerdaCodigo;
  codigo.largura = larguraCodigo;
  codigo.direita = true;
  codigo.tituloTopo = 5;
  codigo.nomeTitulo = QStringLiteral("Label41");
  codigo.nomeCaixa = QStringLiteral("Field2");
  ColunaLista& desc = d.colunas[1];
  desc.esquerda = 2025;
  desc.largura = 6795;
  desc.tituloEsquerda = 2070;
  desc.tituloLargura = 6735;
  desc.tituloTopo = 0;
  desc.nomeTitulo = QStringLiteral("Label42");
  desc.nomeCaixa = QStringLiteral("Field3");
  return d;
}

// A code-and-description list in the frame's three bands with its own header geometry: the
// header's height, the frame controls by name, the headings' top, the description's heading
// width and its field's place.
DesenhoLista outraGeometria(DesenhoLista d, double alturaCabecalho, QHash<QString, QRectF> posicoes, double topoTitulos,
                            double larguraTituloDescricao, const QRectF& descricao, double topoRegua) {
  d.alturaCabecalho = alturaCabecalho;
  d.posicoes = std::move(posicoes);
  d.topoTitulos = topoTitulos;
  d.topoRegua = topoRegua;
  ColunaLista& desc = d.colunas[1];
  desc.tituloLargura = larguraTituloDescricao;
  desc.esquerda = descricao.left();
  desc.topo = descricao.top();
  desc.largura = descricao.width();
  return d;
}

const QRectF kLogoLista(142, 142, 1984, 850);

DesenhoLista subclasses() {
  DesenhoLista d = outraGeometria(
      codigoDescricao("acrSubclasses", "Subclasses de Produtos", "Subclasses", "sub_codigo", "sub_descr", 9465), 1440,
      {{QStringLiteral("lblEmpresa"), {2415, 780, 5235, 345}},
       {QStringLiteral("imgLogo"), kLogoLista},
       {QStringLiteral("lblSistema"), {6661, 0, 2835, 225}}},
      1171, 3130, {1674, 15, 7807, 210}, 1409);
  d.colunas[1].tituloTopo = 1186;
  d.colunas[1].tituloEsquerda = 1674;
  return d;
}

DesenhoLista tabelasPrecos() {
  DesenhoLista d = outraGeometria(
      codigoDescricao("acrTabPrecos", "Tabelas de Preços de Produtos", "Tabelas de Preços", "tab_codigo", "tab_descr"),
      1395, {{QStringLiteral("lblEmpresa"), {2415, 780, 5235, 345}}, {QStringLiteral("imgLogo"), kLogoLista}}, 1156, 4180,
      {1680, 0, 7830, 225}, -1);
  d.corEmpresa = QColor(64, 0, 0);
  return d;
}

DesenhoLista classes() {
  return outraGeometria(codigoDescricao("acrClasses", "Classes de Produtos", "Classes", "clas_codigo", "clas_descr", 9510),
                        1410, {{QStringLiteral("lblEmpresa"), {2415, 765, 5250, 360}}, {QStringLiteral("imgLogo"), kLogoLista}},
                        1171, 3070, {1674, 0, 7747, 225}, 1394);
}

DesenhoLista classificacaoFiscal() {
  DesenhoLista d = outraGeometria(
      codigoDescricao("acrClasFiscal", "Classificação Fiscal", "Classificação Fiscal", "cf_codigo", "cf_descr"), 1425,
      {{QStringLiteral("lblEmpresa"), {2415, 750, 5235, 330}}, {QStringLiteral("imgLogo"), kLogoLista}}, 1171, 3130,
      {1674, 0, 7807, 225}, 1409);
  d.alturaDetalhe = 240;
  return d;
}

DesenhoLista tiposManutencao() {
  DesenhoLista d = codigoDescricao("acrTipoManut", "Relação de Tipos de Manutenções", "Relação de Tipos de Manutenções",
                                   "man_codigo", "man_descricao", 9540);
  d.alturaCabecalho = 1440;
  d.alturaDetalhe = 225;
  d.topoTitulos = 1170;
  d.topoRegua = 1409;
  d.nomeReguaTitulos = QStringLiteral("Line6");
  d.tamanhoTitulos = 8;
  d.posicoes = {{QStringLiteral("acrTlo_Titulo"), {2415, 0, 5235, 570}},
                {QStringLiteral("lblEmpresa"), {2415, 795, 5235, 330}},
                {QStringLiteral("imgLogo"), kLogoLista},
                {QStringLiteral("Label2"), {142, 0, 1701, 225}}};
  const struct {
    const char *titulo, *caixa;
    double esquerda, largura;
  } nomes[] = {{"Label32", "fldCodigo", 135, 1545}, {"Label34", "fldDescricao", 1695, 4230}};
  for (int i = 0; i < 2; ++i) {
    ColunaLista& c = d.colunas[i];
    c.nomeTitulo = QString::fromLatin1(nomes[i].titulo);
    c.nomeCaixa = QString::fromLatin1(nomes[i].caixa);
    c.esquerda = c.tituloEsquerda = nomes[i].esquerda;
    c.largura = c.tituloLargura = nomes[i].largura;
  }
  return d;
}

// The lists 10410 twips wide with their headings once, above the first row.
DesenhoLista largaLista(const char* nome, const char* titulo, const char* prefixo, double larguraDescricao,
                        double tamanhoCampos) {
  DesenhoLista d = desenhoLista(nome, titulo);
  const QByteArray p(prefixo);
  d.largura = 10410;
  d.margemEsquerda = 720;
  d.margemBase = 580;
  d.fimReguas = 10196;
  d.blocoData = 8612;
  d.reguaBloco = 8485;
  d.posicoes = {{QStringLiteral("acrTlo_Titulo"), {2415, 0, 5910, 567}}, {QStringLiteral("lblEmpresa"), {2400, 795, 5940, 345}}};
  d.forma = DesenhoLista::Forma::Grupo;
  d.tamanhoCampos = tamanhoCampos;
  ColunaLista codigo = campoLista("Código", "fldCodigo", p + "_codigo", 675, 2000);
  codigo.direita = true;
  d.colunas = {codigo, campoLista("Descrição", "fldDescricao", p + "_descricao", 2985, larguraDescricao),
               campoLista("Desabilitado", "fldDesabilitado", p + "_desabilitado", 7650, 1050)};
  return d;
}

// The landscape lists, 15390 twips wide.
void paisagemLista(DesenhoLista& d) {
  d.paisagem = true;
  d.largura = 15390;
  d.fimReguas = 15300;
  d.blocoData = 13652;
  d.reguaBloco = 13525;
  d.posicoes = {{QStringLiteral("acrTlo_Titulo"), {2415, 15, 10950, 720}},
                {QStringLiteral("lblEmpresa"), {2400, 780, 10950, 345}},
                {QStringLiteral("imgLogo"), {142, 142, 1984, 850}},
                {QStringLiteral("lblSistema"), {12015, 0, 3285, 225}}};
}

// The company and establishment block of five lines.
DesenhoLista blocoFirma(const char* nome, const char* titulo, const char* p, bool estab) {
  DesenhoLista d = desenhoLista(nome, titulo);
  const QByteArray c(p);
  d.posicoes = {{QStringLiteral("acrTlo_Titulo"), {2415, 15, 5250, 720}},
                {QStringLiteral("lblEmpresa"), {2400, 780, 5235, 345}},
                {QStringLiteral("imgLogo"), {142, 142, 1984, 850}},
                {QStringLiteral("lblSistema"), {6661, 0, 2835, 225}}};
  d.alturaDetalhe = estab ? 1230 : 1245;
  d.tamanhoTitulos = 8;
  const double terceira = estab ? 480 : 495, quinta = estab ? 960 : 939;
  ColunaLista numero = noTopo(campoLista("Número", "fldNumero", c + "_codigo", 0, 855), 240);
  numero.direita = true;
  numero.bandaTitulo = Banda::Detalhe;
  numero.tituloTopo = 0;
  ColunaLista cnpj = noTopo(textoLista("CNPJ", "fldCNPJ", c + "_cgc", 990, 1695), 240);
  cnpj.bandaTitulo = Banda::Detalhe;
  cnpj.tituloTopo = 0;
  cnpj.tituloLargura = 855;
  ColunaLista fant = noTopo(textoLista("Nome Fantasia", "fldFant", c + "_fantasia", 2700, 2130), 240);
  fant.bandaTitulo = Banda::Detalhe;
  fant.tituloTopo = 0;
  fant.tituloLargura = 1275;
  ColunaLista cidade = noTopo(textoLista("", "fldCidUF", "", 1276, 3401), quinta);
  const QString cid = QString::fromLatin1(c + "_cidade"), uf = QString::fromLatin1(c + "_uf");
  cidade.daLinha = [cid, uf](db::Recordset& rs) -> QVariant {
    return NuloTexto(rs.value(cid)) + QLatin1Char('/') + NuloTexto(rs.value(uf));
  };
  d.colunas = {numero,
               cnpj,
               fant,
               rotuloLista("Razão Social:", 135, terceira, 1140),
               noTopo(textoLista("", "fldRazao", c + "_razao", 1275, 3405), terceira),
               rotuloLista("Endereço:", 135, 720, 1140),
               noTopo(textoLista("", "fldEnder", c + "_endereco", 1276, 3401), 720),
               rotuloLista("Cidade/UF:", 142, quinta, 1134),
               cidade};
  d.reguas = {{QStringLiteral("Line6"), Banda::Detalhe, 135, 1200, 9645, 1200}};
  d.campoIndice = QStringLiteral("fldCNPJ");
  return d;
}

// The postal code by the pattern "0####-###": a number with at least eight digits, the last
// three after a hyphen; a value that is no number as stored.
QVariant cepLista(const QVariant& v) {
  if (vb::IsNull(v) || !v.isValid()) return QString();
  const QString t = v.toString().trimmed();
  bool ok = false;
  const qlonglong n = t.toLongLong(&ok);
  if (!ok || n < 0) return t;
  const QString d = QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0'));
  return d.left(d.size() - 3) + QLatin1Char('-') + d.right(3);
}

// A postal-code column printed as "01310-100", whether stored as text or as a number.
ColunaLista comCep(ColunaLista c) {
  c.formato = cepLista;
  return c;
}

// The first column of the first row of a bound lookup, Null when none; an opening failure
// has been told by abretabela and counts as none.
QVariant consultaLista(const QString& sql, const QVariantList& valores) {
  static db::Recordset rs;
  strSql = sql;
  if (!FuncoesDiv::abretabela(rs, strSql, cnnBanco, 0, valores) || rs.Eof()) return vb::Null();
  return rs.value(0);
}

DesenhoLista colaboradores() {
  DesenhoLista d = desenhoLista("acrColaboradores", "Relação de Colaboradores");
  d.posicoes = {{QStringLiteral("acrTlo_Titulo"), {2409, 13, 5245, 567}},
                {QStringLiteral("lblEmpresa"), {2415, 780, 5250, 345}},
                {QStringLiteral("imgLogo"), {142, 142, 1984, 850}},
                {QStringLiteral("Label2"), {142, 0, 1701, 225}}};
  d.alturaCabecalho = 1425;
  d.topoTitulos = 1161;
  d.tamanhoTitulos = 8;
  d.reguaTitulos = false;
  d.reguas = {{QStringLiteral("Line6"), Banda::Cabecalho, 142, 1399, 9496, 1399}};
  d.alturaDetalhe = 960;
  ColunaLista status = campoLista("Status", "fldStatus", "col_status", 7087, 2409);
  status.formato = TabelaCodigos({{"C", QStringLiteral("Comprador")}, {"E", QStringLiteral("Empregado")},
                                  {"V", QStringLiteral("Vendedor")}},
                                 QStringLiteral("Entregador"));
  ColunaLista ender = noTopo(campoLista("", "fldEnder", "", 567, 8929), 238);
  ender.daLinha = [](db::Recordset& rs) -> QVariant {
    return NuloTexto(rs.value(QStringLiteral("col_ender"))) + QStringLiteral(" - ") +
           NuloTexto(rs.value(QStringLiteral("col_bairro")));
  };
  ColunaLista cidade = noTopo(campoLista("", "fldCidUF", "", 567, 8929), 477);
  cidade.daLinha = [](db::Recordset& rs) -> QVariant {
    return QStringLiteral("CEP: ") + cepLista(rs.value(QStringLiteral("col_cep"))).toString() + QString(7, u' ') +
           NuloTexto(rs.value(QStringLiteral("col_cidade"))) + QLatin1Char('/') +
           NuloTexto(rs.value(QStringLiteral("col_uf")));
  };
  ColunaLista fone = noTopo(campoLista("", "fldFone", "", 567, 8929), 715);
  fone.daLinha = [](db::Recordset& rs) -> QVariant {
    return QStringLiteral("Fone: ") + NuloTexto(rs.value(QStringLiteral("col_fone"))) + QString(10, u' ') +
           QStringLiteral("Celular: ") + NuloTexto(rs.value(QStringLiteral("col_celular"))) + QString(10, u' ') +
           QStringLiteral("e-mail: ") + NuloTexto(rs.value(QStringLiteral("col_email")));
  };
  d.colunas = {campoLista("Código", "fldCodigo", "col_codigo", 142, 992),
               textoLista("Nome", "fldNome", "col_nome", 1134, 3401),
               textoLista("Apelido", "fldApelido", "col_apelido", 4677, 2268),
               status, cidade, fone, ender};
  d.campoIndice = QStringLiteral("fldCodigo");
  return d;
}

DesenhoLista comissoes() {
  DesenhoLista d = desenhoLista("acrComissoes", "Relação de Comissões");
  d.largura = 9540;
  d.posicoes = {{QStringLiteral("acrTlo_Titulo"), {2415, 0, 5235, 570}},
                {QStringLiteral("lblEmpresa"), {2415, 795, 5235, 330}},
                {QStringLiteral("imgLogo"), {142, 142, 1984, 850}},
                {QStringLiteral("Label2"), {142, 0, 1701, 225}}};
  d.alturaCabecalho = 1440;
  d.topoTitulos = 1170;
  d.tamanhoTitulos = 8;
  d.reguaTitulos = false;
  d.reguas = {{QStringLiteral("Line6"), Banda::Cabecalho, 142, 1409, 9496, 1409}};
  d.alturaDetalhe = 225;
  // The salesperson's name and the department's description of the current company.
  ColunaLista vendedor = campoLista("Vendedor", "fldVendedor", "", 135, 4590);
  vendedor.tituloLargura = 4605;
  vendedor.daLinha = [](db::Recordset& rs) -> QVariant {
    const QVariant c = rs.value(QStringLiteral("col_codigo"));
    const QVariant nome = consultaLista(QStringLiteral("select col_nome from ") +
                                            FuncoesDiv::NomeTabela(QStringLiteral("colaboradores")) +
                                            QStringLiteral(" where col_codigo = ? and emp_codigo = ?"),
                                        {c, int(intEmpresa)});
    return NuloTexto(c) + (vb::IsNull(nome) ? QStringLiteral(" - Nao encontrado") : QStringLiteral(" - ") + nome.toString());
  };
  ColunaLista depto = campoLista("Departamento", "fldDepto", "", 4785, 2430);
  depto.tituloLargura = 2445;
  depto.daLinha = [](db::Recordset& rs) -> QVariant {
    const QVariant c = rs.value(QStringLiteral("dep_codigo"));
    const QVariant nome = consultaLista(QStringLiteral("select dep_descr from ") +
                                            FuncoesDiv::NomeTabela(QStringLiteral("departamentos")) +
                                            QStringLiteral(" where dep_codigo = ? and emp_codigo = ?"),
                                        {c, int(intEmpresa)});
    return vb::IsNull(nome) ? c : QVariant(NuloTexto(c) + QStringLiteral(" - ") + nome.toString());
  };
  ColunaLista porc = campoLista("% Comissão", "fldComissao", "com_porc", 8504, 992);
  porc.direita = true;
  porc.formato = [](const QVariant& v) -> QVariant {
    return vb::IsNull(v) || !v.isValid() ? QVariant(QString()) : QVariant(vb::Format(v, QStringLiteral("#,##0.00")));
  };
  d.colunas = {vendedor, depto, campoLista("Cond. Pgto", "fldPgto", "cpr_num", 7228, 1276), porc};
  return d;
}

DesenhoLista condicoes() {
  DesenhoLista d = desenhoLista("acrCondPag", "Relação de Condições de Pagamento");
  d.documento = QStringLiteral("acrCondPagto.rdf");
  d.posicoes = {{QStringLiteral("imgLogo"), {150, 120, 1950, 870}},
                {QStringLiteral("lblEmpresa"), {2415, 765, 5250, 345}},
                {QStringLiteral("Label2"), {142, 0, 1701, 225}}};
  d.alturaCabecalho = 1380;
  d.topoTitulos = 1155;
  d.tamanhoTitulos = 8;
  d.reguaTitulos = false;
  d.cabecalhoGrupo = QStringLiteral("GroupHeader1");
  d.rodapeGrupo = QStringLiteral("GroupFooter1");
  d.alturaGrupo = 480;
  d.alturaDetalhe = 225;
  d.alturaRodapeGrupo = 45;
  d.repeteGrupo = true;
  d.colunaGrupo = QStringLiteral("cpr_num");
  d.grupoSoNaQuebra = true;
  d.campoIndice = QStringLiteral("fldNum");
  d.reguas = {{QStringLiteral("Line6"), Banda::Grupo, 150, 15, 9504, 15}};
  auto condicao = [](ColunaLista c, double tituloEsquerda, double tituloLargura) {
    c.banda = Banda::Grupo;
    c.tituloEsquerda = tituloEsquerda;
    c.tituloLargura = tituloLargura;
    return c;
  };
  auto prazo = [](ColunaLista c, double tituloTopo) {
    c.bandaTitulo = Banda::Grupo;
    c.tituloTopo = tituloTopo;
    return c;
  };
  ColunaLista operacao = campoLista("Acréscimo/Desconto", "fldOperacao", "", 4890, 1935);
  operacao.daLinha = [](db::Recordset& rs) -> QVariant {
    const QVariant v = rs.value(QStringLiteral("cpr_valor"));
    return (NuloTexto(rs.value(QStringLiteral("cpr_operacao"))) == QLatin1String("+") ? QStringLiteral("Acréscimo")
                                                                                       : QStringLiteral("Desconto")) +
           QStringLiteral(" de ") + (vb::IsNull(v) || !v.isValid() ? QString() : vb::Format(v, QStringLiteral("###,##0.00"))) +
           QLatin1Char('%');
  };
  ColunaLista apartir = campoLista("A Partir", "fldAPartir", "cpr_apartir", 6990, 1035);
  apartir.formato = TabelaCodigos({{"P", QStringLiteral("Do Pedido")}}, QStringLiteral("Da Entrega"));
  ColunaLista carencia = campoLista("Carência", "fldCarencia", "cpr_carencia", 8160, 1350);
  carencia.formato = TabelaCodigos({{"T", QStringLiteral("Da Data")},
                                    {"S", QStringLiteral("Da Semana")},
                                    {"D", QStringLiteral("Da Dezena")},
                                    {"Q", QStringLiteral("Da Quinzena")},
                                    {"M", QStringLiteral("Do Mês")}});
  d.colunas = {condicao(campoLista("Número", "fldNum", "cpr_num", 152, 1134), 142, 850),
               condicao(campoLista("Descrição", "fldDescricao", "cpr_descricao", 1410, 3315), 1398, 992),
               condicao(operacao, 4890, 1755),
               condicao(apartir, 7005, 992),
               condicao(carencia, 8160, 992),
               prazo(campoLista("Parcela", "fldParcela", "cpr_parcela", 1372, 850), 238),
               prazo(campoLista("Prazo (Dias)", "fldPrazo", "cpr_prazo", 2364, 992), 238),
               prazo(campoLista("Percentual (%)", "fldPerc", "cpr_perc", 3615, 1245), 240)};
  return d;
}

DesenhoLista medicos() {
  DesenhoLista d = desenhoLista("acrMedicos", "Relação de Médicos");
  paisagemLista(d);
  d.margemEsquerda = 720;
  d.margemBase = 580;
  d.alturaDetalhe = 1440;
  d.reguas = {{QStringLiteral("Line6"), Banda::Detalhe, 142, 300, 15300, 300},
              {QStringLiteral("Line7"), Banda::Detalhe, 142, 885, 15300, 885}};
  auto bloco = [](ColunaLista c, double topoRotulo) {
    c.bandaTitulo = Banda::Detalhe;
    c.tituloTopo = topoRotulo;
    c.topo = topoRotulo + 270;
    return c;
  };
  ColunaLista codigo = bloco(campoLista("Código", "fldCodigo", "med_codigo", 270, 750), 75);
  codigo.direita = true;
  ColunaLista desab = bloco(campoLista("Desabilitado", "fldDesabilitado", "med_desabilitado", 14130, 1080), 75);
  desab.alinhamento = Alinha::Centro;
  desab.alinhamentoTitulo = Alinha::Esquerda;
  d.colunas = {codigo,
               bloco(campoLista("Nome", "fldNome", "med_nome", 1140, 3315), 75),
               bloco(campoLista("Logradouro", "fldLogradouro", "med_endereco", 4620, 3120), 75),
               bloco(campoLista("Bairro", "fldBairro", "med_bairro", 7860, 2220), 75),
               bloco(comCep(campoLista("CEP", "fldCEP", "med_cep", 10170, 1095)), 75),
               bloco(campoLista("Cidade", "fldCidade", "med_cidade", 11385, 2235), 75),
               bloco(campoLista("UF", "fldUF", "med_uf", 13695, 300), 75),
               desab,
               bloco(campoLista("RG", "fldRG", "med_rg", 405, 1575), 660),
               bloco(campoLista("CPF", "fldCPF", "med_cpf", 2130, 1815), 660),
               bloco(campoLista("CRM", "fldCRM", "med_crm", 4080, 2280), 660),
               bloco(campoLista("Dt. Nasc", "fldNasc", "med_nascimento", 6525, 1245), 660),
               bloco(campoLista("Fone", "fldFone", "med_fone", 7935, 2520), 660),
               bloco(campoLista("Observação", "fldObs", "med_obs", 10590, 4620), 660)};
  return d;
}

DesenhoLista conveniadas() {
  DesenhoLista d = desenhoLista("acrEmpConveniada", "Relação de Empresas Conveniadas");
  paisagemLista(d);
  d.posicoes.insert(QStringLiteral("Label2"), {142, 0, 2400, 225});  // the file name on one line
  d.forma = DesenhoLista::Forma::Grupo;
  d.alturaGrupo = 315;
  d.topoTitulos = 75;
  d.topoRegua = 300;
  ColunaLista codigo = campoLista("Código", "fldCodigo", "con_codigo", 270, 750);
  codigo.direita = true;
  ColunaLista conv = campoLista("Cód Conv.", "fldCod_Conv", "con_cod_conv", 13095, 945);
  conv.alinhamento = Alinha::Direita;
  ColunaLista desab = campoLista("Desabilitado", "fldDesabilitado", "con_desabilitado", 14160, 1080);
  desab.alinhamento = Alinha::Centro;
  desab.alinhamentoTitulo = Alinha::Esquerda;
  d.colunas = {codigo,
               campoLista("Nome", "fldNome", "con_nome", 1140, 3315),
               campoLista("Logradouro", "fldLogradouro", "con_endereco", 4620, 2655),
               campoLista("Bairro", "fldBairro", "con_bairro", 7410, 1725),
               comCep(campoLista("CEP", "fldCEP", "con_cep", 9240, 1095)),
               campoLista("Cidade", "fldCidade", "con_cidade", 10440, 2085),
               campoLista("UF", "fldUF", "con_uf", 12675, 300),
               conv,
               desab};
  for (ColunaLista& c : d.colunas)
    if (!c.alinhamentoTitulo) c.alinhamentoTitulo = c.direita ? Alinha::Direita : Alinha::Esquerda;
  return d;
}

DesenhoLista operacoes() {
  DesenhoLista d = desenhoLista("acrOperDC", "Operações de Débito/Crédito");
  d.posicoes = {{QStringLiteral("lblEmpresa"), {2415, 765, 5220, 360}}, {QStringLiteral("imgLogo"), {142, 142, 1984, 850}}};
  d.forma = DesenhoLista::Forma::Grupo;
  d.cabecalhoGrupo = QStringLiteral("GroupHeader1");
  d.rodapeGrupo = QStringLiteral("GroupFooter1");
  d.alturaGrupo = 555;
  d.repeteGrupo = true;
  d.colunaGrupo = QStringLiteral("odc_tipo");
  d.topoTitulos = 320;
  d.topoCampos = 0;
  d.alturaDetalhe = 225;
  d.reguaTitulos = false;
  d.campoIndice = QStringLiteral("fldCodigo");
  // The type "M" of commission movements, which the register window offers too, is named.
  ColunaLista tipo = noTopo(campoLista("", "fldTipo", "odc_tipo", 142, 9354), 0);
  tipo.banda = Banda::Grupo;
  tipo.negrito = true;
  tipo.formato = TabelaCodigos({{"B", QStringLiteral("Bancos")},
                                {"C", QStringLiteral("Caixa")},
                                {"M", QStringLiteral("Movimento de Comissão")}});
  ColunaLista descricao = textoLista("Descrição", "fldDescricao", "odc_descricao", 1674, 6972);
  descricao.tituloLargura = 2578;
  ColunaLista evento = campoLista("Evento", "fldEvento", "odc_classe", 8787, 709);
  // On the headings' line: lower, its letters would run into the first row under the band.
  evento.tituloTopo = 320;
  evento.alinhamento = Alinha::Centro;
  evento.alinhamentoTitulo = Alinha::Esquerda;
  evento.formato = TabelaCodigos({{0, QStringLiteral("Crédito")}, {1, QStringLiteral("Débito")}, {2, QStringLiteral("Nulo")}});
  d.colunas = {tipo, campoLista("Código", "fldCodigo", "odc_num", 142, 1500), descricao, evento};
  return d;
}

DesenhoLista planoContas() {
  DesenhoLista d = desenhoLista("acrPlanoContas", "Plano de Contas");
  d.posicoes = {{QStringLiteral("lblEmpresa"), {2430, 750, 5190, 360}},
                {QStringLiteral("imgLogo"), {142, 142, 1984, 850}},
                {QStringLiteral("lblSistema"), {6520, 0, 2976, 225}}};
  d.forma = DesenhoLista::Forma::Grupo;
  d.cabecalhoGrupo = QStringLiteral("GroupHeader1");
  d.rodapeGrupo = QStringLiteral("GroupFooter1");
  d.alturaGrupo = 230;
  d.repeteGrupo = true;
  d.topoTitulos = 0;
  d.topoCampos = 0;
  d.alturaDetalhe = 225;
  d.reguaTitulos = false;
  ColunaLista tipo = campoLista("Tipo", "fldTipo", "pc_tipo", 7714, 850);
  tipo.formato = TabelaCodigos({{"D", QStringLiteral("Despesa")},
                                {"E", QStringLiteral("Estoque")},
                                {"R", QStringLiteral("Receita")},
                                {"I", QStringLiteral("Imposto")}});
  ColunaLista natureza = campoLista("Natureza", "fldNatureza", "pc_natureza", 8646, 850);
  natureza.formato = TabelaCodigos({{"F", QStringLiteral("Fixo")}, {"V", QStringLiteral("Variável")}});
  d.colunas = {textoLista("Conta", "fldConta", "pc_conta", 135, 1410),
               campoLista("Código", "fldCodigo", "pc_codigo", 1588, 1395),
               textoLista("Descrição", "fldDescricao", "pc_descricao", 3030, 4725), tipo, natureza};
  return d;
}

DesenhoLista naturezas() {
  DesenhoLista d = desenhoLista("acrNatOper", "Relação Natureza Operação", "Relação Natueza Operação");
  d.documento = QStringLiteral("acrGrupoCC.rdf");
  d.alturaCabecalho = 1185;
  d.forma = DesenhoLista::Forma::Grupo;
  d.cabecalhoGrupo = QStringLiteral("GroupHeader1");
  d.rodapeGrupo = QStringLiteral("GroupFooter1");
  d.alturaGrupo = 225;
  d.repeteGrupo = true;
  d.topoTitulos = 0;
  d.topoCampos = 0;
  d.alturaDetalhe = 225;
  d.reguaTitulos = false;
  ColunaLista op = campoLista("Entrada/Saida", "fldOp", "no_tipo", 7245, 1185);
  // 0 is an entry; anything else, a Null too, an exit.
  op.formato = [](const QVariant& v) -> QVariant {
    const bool entrada = !vb::IsNull(v) && v.isValid() && v.toString().trimmed() == QLatin1String("0");
    return entrada ? QStringLiteral("Entrada") : QStringLiteral("Saida");
  };
  d.colunas = {campoLista("Código Fiscal", "fldCodigo", "no_codigo", 135, 1185),
               campoLista("Comp.", "fldComp", "no_comp", 1335, 1575), op,
               campoLista("Descrição", "fldDescricao", "no_descr", 2940, 4320)};
  return d;
}

DesenhoLista colunasCabecalho(const char* nome, const char* titulo, const char* legenda, QList<ColunaLista> colunas) {
  DesenhoLista d = desenhoLista(nome, titulo, legenda);
  d.tamanhoTitulos = 8;
  d.alturaDetalhe = 225;
  d.colunas = std::move(colunas);
  return d;
}

DesenhoLista precos() {
  ColunaLista cod = campoLista("Tabela de Preço", "fldCod", "tab_codigo", 4277, 850);
  cod.tituloLargura = 3940;
  ColunaLista valor = campoLista("Valor Venda", "fldValor", "pre_valor", 8259, 1275);
  valor.direita = true;
  valor.formato = [](const QVariant& v) -> QVariant {
    return vb::IsNull(v) || !v.isValid() ? QVariant(QString()) : QVariant(vb::Format(v, QStringLiteral("###,###,##0.00")));
  };
  return colunasCabecalho("acrPrecos", "Relação de Preços", "Relação de Produto/Serviço",
                          {campoLista("Código", "fldCodigo", "prod_codigo", 0, 1500),
                           campoLista("Descrição", "fldDescricao", "prod_descr", 1442, 2835), cod,
                           campoLista("", "fldTabela", "tab_descr", 5130, 3090), valor});
}

QHash<QString, DesenhoLista> todasListas() {
  QList<DesenhoLista> l = {
      codigoDescricao("acrDeptos", "Departamentos de Produtos", "Departamentos", "dep_codigo", "dep_descr"),
      subclasses(),
      tabelasPrecos(),
      classes(),
      cincoBandas(codigoDescricao("acrEspecie", "Espécies", "Espécies", "esp_codigo", "esp_descricao"), 1170, 1040, 851),
      cincoBandas(codigoDescricao("acrGrupo", "Grupos", "Grupos de Participantes", "gru_codigo", "gru_descricao"), 1185,
                  1040, 851),
      tiposManutencao(),
      // The code right-aligned, wide enough for its 19 digits and ending before the description.
      cincoBandas(codigoDescricao("acrCCusto", "Centros de Custos", "Centros de Custos", "cc_codigo", "cc_descricao"), 1185,
                  245, 1700),
      classificacaoFiscal(),
      codigoDescricao("acrColecao", "Coleção de Produtos", "Coleção de Produtos", "col_codigo", "col_descr"),
      colunasCabecalho("acrConvenios", "Relação Convênios", "Relação de Convênios",
                       {campoLista("Documento", "fldDocumento", "conv_docto", 135, 1665),
                        campoLista("Descrição", "fldDescricao", "conv_nome", 1785, 4005),
                        campoLista("Caminho", "fldCaminho", "conv_script", 5822, 2835)}),
      naturezas(),
      colunasCabecalho("acrCadProd", "Relação de Produtos/Serviços", "Relação de Produto/Serviço",
                       {campoLista("Código", "fldCodigo", "prod_codigo", 142, 1500),
                        campoLista("Descrição", "fldDescricao", "prod_descr", 1635, 3990),
                        campoLista("Unidade", "fldUnidade", "prod_unidade", 5669, 709),
                        campoLista("Peso Liquido", "fldPesoLiquido", "prod_pesoliq", 6520, 1134),
                        campoLista("Peso Bruto", "fldPesoBruto", "prod_pesobruto", 7795, 1276)}),
      precos(),
      largaLista("acrPrinAtivo", "Relação de Princípios Ativo", "pri", 4350, 8.5),
      largaLista("acrEspecificacoes", "Relação de Especificações", "esp", 4350, 8),
      largaLista("acrFabricantes", "Relação de Fabricantes", "fab", 4335, 8.5),
      colunasCabecalho("acrTipoDocto", "Relação de Tipos de Documentos", nullptr,
                       {campoLista("Código", "fldCodigo", "tip_codigo", 135, 1545),
                        campoLista("Descrição", "fldDescricao", "tip_descricao", 1695, 4230),
                        campoLista("Descrição Abrev.", "fldDescAbrev", "tip_desc_abrev", 5967, 2551),
                        campoLista("Fatura", "fldFatura", "tip_fatura", 8505, 540)}),
      blocoFirma("acrEmpresas", "Relação de Empresas", "emp", false),
      blocoFirma("acrEstab", "Relação de Estabelecimentos", "est", true),
      operacoes(),
      planoContas(),
      conveniadas(),
      colaboradores(),
      comissoes(),
      condicoes(),
      medicos(),
  };
  QHash<QString, DesenhoLista> h;
  for (DesenhoLista& d : l) h.insert(d.nome, std::move(d));
  return h;
}

const QHash<QString, DesenhoLista>& listas() {
  static const QHash<QString, DesenhoLista> h = todasListas();
  return h;
}

}  // namespace

DesenhoLista ListaCadastro(const QString& nome) { return listas().value(nome); }

QStringList NomesListas() { return listas().keys(); }

}  // namespace Cadastro
