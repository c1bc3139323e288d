#include "reports/cadastros/JanelasCadastros.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "common/relatorio/RelatorioPadrao.h"
#include "common/shell/Formularios.h"
#include "common/shell/Janelas.h"
#include "customers/Clientes.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Format.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Clock.h"
#include "platform/vb/Variant.h"
#include "platform/widgets/KitJanela.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using FuncoesDiv::NomeTabela;

namespace {

// The date and time of a run into their labels, the company's name into its label; each
// step that fails leaves its label as it was.
void inicioRelCadastro(report::Label* data, report::Label* hora, report::Label* empresa) {
  const QDateTime agora = ui::clock().now();
  data->setCaption(agora.toString(QStringLiteral("dd/MM/yyyy")));
  hora->setCaption(agora.toString(QStringLiteral("HH:mm:ss")));
  db::Recordset rs;
  if (FuncoesDiv::abretabela(rs, QStringLiteral("select emp_razao from ") + NomeTabela(QStringLiteral("empresa")) +
                                     QStringLiteral(" where emp_codigo = ?"),
                             cnnBanco, 1, {int(intEmpresa)}) &&
      !rs.Eof() && !vb::IsNull(rs.value(0)))
    empresa->setCaption(rs.value(0).toString());
}

// The profile of a master-data report window: its name and caption, no period frame, the
// messages titled "Relatório".
JanelaRelatorio::Perfil perfilRelCadastro(const char* nome, const QString& caption) {
  JanelaRelatorio::Perfil p;
  p.nome = QString::fromLatin1(nome);
  p.caption = caption;
  p.tituloMensagens = QStringLiteral("Relatório");
  p.semPeriodo = true;
  return p;
}

QVariant dinheiroRelCadastro(const QVariant& v) {
  return vb::IsNull(v) || !v.isValid() ? QVariant(QString()) : QVariant(vb::Format(v, QStringLiteral("###,###,##0.00")));
}

}  // namespace

// ---------------------------------------------------------------- acrCliForGrupos

namespace {

// The page of the party lists (customers by group and by city), 11000 twips wide: the
// margins, the standard header's places in a header `altura` high, and the footer; the header.
report::Section& paginaRelPartes(RelatorioPadrao& r, double altura) {
  report::PageSettings& ps = r.pageSettings();
  ps.leftMargin = ps.rightMargin = ps.topMargin = 360;
  ps.bottomMargin = 720;
  report::Section& ph = r.PageHeader();
  ph.setHeight(altura);
  r.Line2->setPoints({0, 1134}, {11000, 1134});
  r.Line3->setPoints({2268, 0}, {2268, 1134});
  r.Line4->setPoints({9040, 0}, {9040, 1134});
  r.fldData->setGeometry({9287, 142, 1559, 283});
  r.fldHora->setGeometry({9287, 425, 1559, 284});
  r.acrTlo_Titulo->setGeometry({2415, 30, 6465, 570});
  r.lblPag_Relat->setGeometry({9287, 709, 567, 283});
  r.acrPag_Relat->setGeometry({9854, 709, 425, 283});
  r.Label30->setGeometry({10279, 709, 142, 283});
  r.Label30->setAlignment(report::Align::Center);
  r.Field8->setGeometry({10421, 709, 425, 283});
  r.imgLogo->setGeometry({142, 142, 1984, 850});
  r.lblFirma->setGeometry({2430, 735, 6480, 360});
  return ph;
}

void rodapeRelPartes(RelatorioPadrao& r) {
  r.PageFooter().setHeight(225);
  r.Line1->setPoints({0, 0}, {11000, 0});
  r.Label2->setGeometry({112, 0, 1559, 225});
  r.lblSistema->setGeometry({8243, 0, 2693, 225});
}

// The group key of a party's row: its code as text, a separate key for none.
QString chaveGrupoRelCadastro(const QVariant& codigo) {
  return vb::IsNull(codigo) || !codigo.isValid() ? QStringLiteral("(nenhum)") : codigo.toString().trimmed();
}

}  // namespace

acrCliForGrupos::acrCliForGrupos()
    : RelatorioPadrao(QStringLiteral("Relação de Clientes/Fornecedores por Grupos"), QStringLiteral("acrCliForgrupos.rdf"),
                      11085) {
  setCaption(QStringLiteral("Relação de Clientes/Fornecedores"));
  setDocumentName(QStringLiteral("acrCliForgrupos.rdf"));
  report::Section& ph = paginaRelPartes(*this, 1410);
  struct Titulo {
    const char* nome;
    double x, y, w;
    const char* texto;
  };
  for (const Titulo& t : {Titulo{"Label32", 0, 1170, 800, "Código"}, Titulo{"Label39", 883, 1171, 3500, "Nome/Razão Social"},
                          Titulo{"Label33", 4828, 1171, 1900, "Cidade"}, Titulo{"Label37", 6795, 1155, 2810, "Endereço"},
                          Titulo{"Label40", 9645, 1155, 1140, "Bairro"}})
    ph.addLabel(QString::fromLatin1(t.nome), t.x, t.y, t.w, 225, QString::fromUtf8(t.texto)).setFont({"Arial", 8, true});
  ph.addLine("Line6", 0, 1380, 11000, 1380);

  const report::Group g = addGroup(QStringLiteral("GroupHeader1"), QStringLiteral("GroupFooter1"));
  GroupHeader1 = g.header;
  GroupHeader1->setHeight(225);
  GroupHeader1->setRepeat(true);
  g.footer->setHeight(0);
  GroupHeader1->addLabel("Label41", 810, 0, 795, 225, QStringLiteral("Grupo")).setFont({"Arial", 10, true});
  GroupHeader1->addTextBox("fldGrupos", 1785, 0, 7500, 225, QStringLiteral("fldGrupos")).setFont({"Arial", 10, true});

  Detail().setHeight(225);
  struct Campo {
    const char* nome;
    const char* dado;
    double x, y, w, tamanho;
  };
  for (const Campo& c : {Campo{"fldCNPJ", "fldDocto", 7, 0, 800, 8}, Campo{"fldRazao", "fldNome", 883, 0, 3859, 8},
                         Campo{"fldCidUF", "fldCidUF", 4828, 0, 1900, 8}, Campo{"fldEndereco", "fldEndereco", 6825, 0, 2760, 8.5},
                         Campo{"fldBairro", "fldBairro", 9705, 15, 1155, 8.5}})
    Detail().addTextBox(QString::fromLatin1(c.nome), c.x, c.y, c.w, 225, QString::fromLatin1(c.dado)).setFontSize(c.tamanho);

  rodapeRelPartes(*this);
}

acrCliForGrupos& acrCliForGrupos::instancia() {
  static acrCliForGrupos d;
  return d;
}

void acrCliForGrupos::ActiveReport_DataInitialize() {
  for (const char* f : {"fldDocto", "fldNome", "fldEndereco", "fldBairro", "fldGrupos", "fldCidUF"})
    fields().add(QString::fromLatin1(f));
}

void acrCliForGrupos::ActiveReport_ReportStart() {
  InicioPadrao();
  LeEmpresa();
  // Every run starts from code 0, so the same filters give the same report.
  GroupHeader1->setGroupValue(QStringLiteral("0"));
  // The headings' descriptions, all of them in one read.
  descricoes_.clear();
  db::Recordset rs;
  descricoesLidas_ = FuncoesDiv::abretabela(
      rs, QStringLiteral("select gru_codigo, gru_descricao from ") + NomeTabela(QStringLiteral("grupo")), cnnBanco, 1);
  for (; descricoesLidas_ && !rs.Eof(); rs.MoveNext())
    descricoes_.insert(FuncoesDiv::NuloTexto(rs.value(0)), FuncoesDiv::NuloTexto(rs.value(1)));
}

void acrCliForGrupos::ActiveReport_FetchData(bool& eof) {
  RelatorioPadrao::Busca(eof, [this] {
    const QVariant codigo = adoRSRelatorio.value(QStringLiteral("gru_codigo"));
    const QString chave = chaveGrupoRelCadastro(codigo);
    if (chave != GroupHeader1->groupValue().toString()) {
      GroupHeader1->setGroupValue(chave);
      QString titulo;
      if (!vb::IsNull(codigo) && codigo.isValid()) {
        // Headings that cannot be read end the data: the report shows the rows read so far.
        if (!descricoesLidas_) return false;
        titulo = chave;
        const auto d = descricoes_.constFind(FuncoesDiv::NuloTexto(codigo));
        if (d != descricoes_.cend()) titulo += QStringLiteral(" - ") + *d;
      }
      field(QStringLiteral("fldGrupos")) = titulo;
      toc().add(titulo);
    }
    auto texto = [](const char* coluna) { return FuncoesDiv::NuloTexto(adoRSRelatorio.value(QString::fromLatin1(coluna))); };
    field(QStringLiteral("fldDocto")) = texto("cf_codigo");
    field(QStringLiteral("fldNome")) = texto("cf_nome");
    field(QStringLiteral("fldCidUF")) = texto("cf_cidade") + QStringLiteral("/") + texto("cf_uf");
    field(QStringLiteral("fldEndereco")) = texto("cf_ender");
    field(QStringLiteral("fldBairro")) = texto("cf_bairro");
    return true;
  });
}

// ---------------------------------------------------------------- frmcadRelGrupos

namespace {

JanelaRelatorio::Perfil perfilRelGrupos() {
  JanelaRelatorio::Perfil p = perfilRelCadastro("frmcadRelGrupos", QStringLiteral("Relatório por Grupos"));
  p.tituloMensagens = QStringLiteral("relatórios");
  p.aplicacao = QStringLiteral("Cadastro");
  p.opcoes = {{QStringLiteral("chkEndereco"), QStringLiteral("0")},
              {QStringLiteral("chkNome"), QStringLiteral("0")},
              {QStringLiteral("chkCodigo"), QStringLiteral("0")}};
  p.navegacao = &adoRSAux6;
  p.teclas = true;
  p.falhaTexto = QStringLiteral("As informações para procura não são válidas.") + QChar(10) + QChar(13) +
                 QStringLiteral("Acerte e tente novamente!") + QChar(10) + QChar(13);
  p.falhaBotoes = QStringLiteral("32");
  p.falhaLog = QStringLiteral(".procurar");
  p.falhaLimpaStatus = false;
  return p;
}

// The conditions on cf_status of each entry of the status list after the first.
const char* const kStatusRelGrupos[] = {
    " where (a.cf_status = 2 or a.cf_status = 4)",
    " where (a.cf_status = 3 or a.cf_status = 5)",
    " where (a.cf_status = 0 or a.cf_status = 2)",
    " where (a.cf_status = 1 or a.cf_status = 3)",
    " where (a.cf_status = 0 or a.cf_status = 2 or a.cf_status = 4)",
    " where (a.cf_status = 1 or a.cf_status = 3 or a.cf_status = 5)",
};

}  // namespace

frmcadRelGrupos::frmcadRelGrupos() : JanelaRelatorio(perfilRelGrupos()) {
  fraPeriodo->setObjectName(QStringLiteral("fraPeriodo"));
  auto* frame = new QGroupBox(this);
  frame->setObjectName(QStringLiteral("Frame1"));
  auto* v = new QVBoxLayout(frame);
  auto rotulo = [&](const char* nome, const char* texto) {
    auto* l = widgets::Nomeado(new QLabel(QString::fromUtf8(texto), frame), nome);
    v->addWidget(l);
  };
  auto lista = [&](const char* nome) {
    auto* c = widgets::Nomeado(new QComboBox(frame), nome);
    c->setMinimumWidth(225);
    v->addWidget(c);
    return c;
  };
  rotulo("Label1", "Selecione o Grupo");
  cmbGrupo = lista("cmbGrupo");
  rotulo("Label2", "Selecione o Status");
  cmbStatus = lista("cmbStatus");
  for (const char* s : {"<Todos os Status>", "Cliente Ativo", "Cliente Bloqueado", "Fornecedores Ativo",
                        "Fornecedores Bloqueado", "Cliente/Fornecedor Ativo", "Cliente/Fornecedor Bloqueado"})
    cmbStatus->addItem(QString::fromUtf8(s), 0);
  cmbStatus->setCurrentIndex(-1);
  rotulo("Label3", "Ordenar por:");
  auto* linha = new QHBoxLayout;
  auto caixa = [&](const char* nome, const char* texto) {
    auto* c = widgets::Nomeado(new QCheckBox(QString::fromUtf8(texto), frame), nome);
    linha->addWidget(c);
    return c;
  };
  chkEndereco = caixa("chkEndereco", "Endereço");
  chkNome = caixa("chkNome", "Nome ");
  chkCodigo = caixa("chkCodigo", "Código");
  v->addLayout(linha);
  corpo->addWidget(frame);
  // At most one order box is checked.
  for (QCheckBox* c : {chkEndereco, chkNome, chkCodigo})
    connect(c, &QCheckBox::clicked, this, [this, c] {
      for (QCheckBox* o : {chkEndereco, chkNome, chkCodigo})
        if (o != c) o->setChecked(false);
    });
  cmdOK = PoeBotoes("cmdOK", QStringLiteral("Continua >>>"));
  Encadeia(cmbGrupo, cmbStatus);
  Encadeia(cmbStatus, chkEndereco);
  Encadeia(chkEndereco, cmdOK);
  Carrega();
}

bool frmcadRelGrupos::PreencheListas() {
  cmbGrupo->clear();
  cmbGrupo->addItem(QStringLiteral("<Todas os Gurpos>"), 0);
  cmbGrupo->setCurrentIndex(-1);
  strSql = QStringLiteral("select * from ") + NomeTabela(QStringLiteral("grupo")) +
           QStringLiteral("  where   gru_desabilitado = 'N' ") + QStringLiteral(" order by gru_descricao");
  if (!FuncoesDiv::abretabela(adoRSAux, strSql, cnnBanco, 1)) return false;
  for (; !adoRSAux.Eof(); adoRSAux.MoveNext())
    cmbGrupo->addItem(FuncoesDiv::NuloTexto(adoRSAux.value(QStringLiteral("gru_descricao"))),
                      adoRSAux.value(QStringLiteral("gru_codigo")).toInt());
  cmbGrupo->setCurrentIndex(0);
  cmbStatus->setCurrentIndex(0);
  return true;
}

QString frmcadRelGrupos::Consulta(int status, int grupo, const QString& ordem, QVariantList& valores) {
  QString sql = QStringLiteral("select a.* from ") + NomeTabela(QStringLiteral("clifor")) + QStringLiteral(" a ");
  valores.clear();
  const bool temStatus = status > 0 && status <= int(std::size(kStatusRelGrupos));
  if (temStatus) sql += QString::fromLatin1(kStatusRelGrupos[status - 1]);
  if (grupo > 0) {
    sql += temStatus ? QStringLiteral(" and a.gru_codigo = ?") : QStringLiteral(" where a.gru_codigo = ?");
    valores << grupo;
  }
  sql += QStringLiteral(" order by gru_codigo");
  if (!ordem.isEmpty()) sql += QStringLiteral(",") + ordem;
  return sql;
}

void frmcadRelGrupos::Executa() {
  FuncoesDiv::MensagemStatus(QStringLiteral("Definindo chave de pesquisa..."));
  const QString ordem = chkEndereco->isChecked() ? QStringLiteral("cf_ender")
                        : chkNome->isChecked()   ? QStringLiteral("cf_Nome")
                        : chkCodigo->isChecked() ? QStringLiteral("cf_codigo")
                                                 : QString();
  QVariantList valores;
  strSql = Consulta(cmbStatus->currentIndex(), cmbGrupo->currentIndex() > 0 ? cmbGrupo->currentData().toInt() : 0, ordem,
                    valores);
  FuncoesDiv::MensagemStatus(QStringLiteral("Abrindo tabela..."));
  if (!AbreConsulta(valores)) return;
  Mostra(acrCliForGrupos::instancia());
  FuncoesDiv::MensagemStatus(QString());
}

// ---------------------------------------------------------------- acrCliCid

acrCliCid::acrCliCid()
    : RelatorioPadrao(QStringLiteral("Relação de Clientes/Cidades"), QStringLiteral("acrCliCid.rdf"), 11070) {
  setCaption(QStringLiteral("Relação de Clientes/Fornecedores"));
  setDocumentName(QStringLiteral("acrCliCid.rdf"));
  report::Section& ph = paginaRelPartes(*this, 1395);
  ph.addLine("Line6", 0, 1380, 11000, 1380);

  const report::Group g = addGroup(QStringLiteral("GroupHeader1"), QStringLiteral("GroupFooter1"));
  GroupHeader1 = g.header;
  grupos_ = relatorios::PassoGrupos({GroupHeader1});
  GroupHeader1->setHeight(225);
  g.footer->setHeight(0);
  GroupHeader1->addLabel("Label42", 120, 0, 941, 225, QStringLiteral("Cidade/UF:")).setFont({"Arial", 8, true});
  GroupHeader1->addTextBox("fldCidUF", 1155, 0, 4438, 225, QStringLiteral("fldCidUF")).setFont({"Arial", 8.5, true});

  struct Coluna {
    const char* rotulo;
    const char* titulo;
    double xt, wt;
    const char* nome;
    const char* dado;
    double x, w;
  };
  Detail().setHeight(225);
  for (const Coluna& c : {Coluna{"Label32", "Código", 405, 800, "fldCNPJ", "fldDocto", 412, 800},
                          Coluna{"Label39", "Nome/Razão Social", 1288, 3359, "fldRazao", "fldNome", 1153, 3718},
                          Coluna{"Label37", "Fone", 4905, 1259, "fldFone", "fldFone", 4905, 1259},
                          Coluna{"Label40", "Cond. Pagto", 6270, 999, "Field9", "fldCond", 6270, 1410},
                          Coluna{"Label41", "Forma", 7755, 570, "Field10", "fldForma", 7755, 600},
                          Coluna{"Label43", "Vendedor", 8310, 1698, "Field11", "fldVend", 8310, 2670}}) {
    ph.addLabel(QString::fromLatin1(c.rotulo), c.xt, 1155, c.wt, 225, QString::fromUtf8(c.titulo)).setFont({"Arial", 8, true});
    Detail().addTextBox(QString::fromLatin1(c.nome), c.x, 0, c.w, 225, QString::fromLatin1(c.dado)).setFontSize(8);
  }

  rodapeRelPartes(*this);
}

acrCliCid& acrCliCid::instancia() {
  static acrCliCid d;
  return d;
}

void acrCliCid::ActiveReport_DataInitialize() {
  for (const char* f : {"fldDocto", "fldNome", "fldCidUF", "fldFone", "fldCond", "fldForma", "fldVend"})
    fields().add(QString::fromLatin1(f));
}

void acrCliCid::ActiveReport_ReportStart() {
  grupos_.Inicia();
  InicioPadrao();
  LeEmpresa();
  faturamento_ = Clientes::FaturamentoDasLinhas(adoRSRelatorio);
}

void acrCliCid::ActiveReport_FetchData(bool& eof) {
  RelatorioPadrao::Busca(eof, [this] {
    auto texto = [](const char* coluna) { return FuncoesDiv::NuloTexto(adoRSRelatorio.value(QString::fromLatin1(coluna))); };
    // The parties without a city (Null or empty) are a group of their own.
    const QVariant cidade = adoRSRelatorio.value(QStringLiteral("cf_cidade"));
    if (grupos_.Novo(0, cidade)) toc().add(relatorios::TituloGrupo(cidade, texto("cf_cidade"), QStringLiteral("Sem cidade")));
    field(QStringLiteral("fldDocto")) = texto("cf_codigo");
    field(QStringLiteral("fldNome")) = texto("cf_nome");
    field(QStringLiteral("fldCidUF")) =
        relatorios::TituloGrupo(cidade, texto("cf_cidade") + QStringLiteral("/") + texto("cf_uf"), QStringLiteral("Sem cidade"));
    field(QStringLiteral("fldFone")) = texto("cf_fone");
    field(QStringLiteral("fldVend")) = texto("col_nome");
    const Clientes::Faturamento f = faturamento_.value(texto("cf_docto"));
    field(QStringLiteral("fldCond")) = f.condicao;
    field(QStringLiteral("fldForma")) = f.forma;
    return true;
  });
}

// ---------------------------------------------------------------- frmCadRelCidade

namespace {

JanelaRelatorio::Perfil perfilRelCidade() {
  JanelaRelatorio::Perfil p = perfilRelCadastro("frmCadRelCidade", QStringLiteral("Relatório"));
  p.navegacao = &adoRSAux6;
  p.teclas = true;
  return p;
}

// The entry shown, when the box's text is that of its current entry; -1 for a typed text
// or an empty list.
int entradaRelCidade(const QComboBox* c) {
  const int i = c->currentIndex();
  return i >= 0 && c->itemText(i) == c->currentText() ? i : -1;
}

}  // namespace

frmCadRelCidade::frmCadRelCidade() : JanelaRelatorio(perfilRelCidade()) {
  fraPeriodo->setObjectName(QStringLiteral("fraPeriodo"));
  auto* frame = new QGroupBox(this);
  frame->setObjectName(QStringLiteral("Frame1"));
  auto* v = new QVBoxLayout(frame);
  auto lista = [&](const char* rotulo, const char* texto, const char* nome) {
    auto* l = new QLabel(QString::fromUtf8(texto), frame);
    l->setObjectName(QString::fromLatin1(rotulo));
    v->addWidget(l);
    auto* c = widgets::Nomeado(new QComboBox(frame), nome);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setMinimumWidth(225);
    v->addWidget(c);
    return c;
  };
  cmbCidade = lista("Label1", "Selecione a Cidade", "cmbCidade");
  cmbVend = lista("Label2", "Selecione o Vendedor", "cmbVend");
  corpo->addWidget(frame);
  cmdOK = PoeBotoes("cmdOK", QStringLiteral("Continua >>>"));
  Encadeia(cmbCidade, cmbVend);
  Encadeia(cmbVend, cmdOK);
  Carrega();
}

bool frmCadRelCidade::PreencheListas() {
  PreencheCidadeVendedor();
  return true;
}

bool frmCadRelCidade::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate) PreencheCidadeVendedor();
  return JanelaRelatorio::event(e);
}

void frmCadRelCidade::PreencheCidadeVendedor() {
  strSql = QStringLiteral("select * from ") + NomeTabela(QStringLiteral("colaboradores")) +
           QStringLiteral("  where emp_codigo = ? and col_status in('V') ") + QStringLiteral("  and   col_desabilitado = 'N' ") +
           QStringLiteral(" order by col_codigo");
  if (!FuncoesDiv::abretabela(adoRSAux, strSql, cnnBanco, 1, {int(intEmpresa)})) return;
  if (!adoRSAux.Eof()) {
    cmbVend->clear();
    cmbVend->addItem(QStringLiteral("<Todos os Vendedores>"), 0);
    for (; !adoRSAux.Eof(); adoRSAux.MoveNext())
      cmbVend->addItem(FuncoesDiv::NuloTexto(adoRSAux.value(QStringLiteral("col_nome"))),
                       adoRSAux.value(QStringLiteral("col_codigo")).toInt());
  }
  if (cmbVend->count() > 0) cmbVend->setCurrentIndex(0);
  adoRSAux.Close();
  strSql = QStringLiteral("select distinct(cf_cidade) from ") + NomeTabela(QStringLiteral("clifor")) +
           QStringLiteral(" order by cf_cidade");
  if (!FuncoesDiv::abretabela(adoRSAux, strSql, cnnBanco, 1)) return;
  if (!adoRSAux.Eof()) {
    cmbCidade->clear();
    cmbCidade->addItem(QStringLiteral("<Todas as Cidades>"), 0);
    // A null city is no entry of the list.
    for (; !adoRSAux.Eof(); adoRSAux.MoveNext())
      if (!vb::IsNull(adoRSAux.value(0))) cmbCidade->addItem(adoRSAux.value(0).toString());
  }
  if (cmbCidade->count() > 0) cmbCidade->setCurrentIndex(0);
}

QString frmCadRelCidade::Consulta(const QString& cidade, int vendedor, QVariantList& valores) {
  // The salesperson of each billing row, of that row's company.
  QString sql = QStringLiteral("select a.*, b.col_nome from ") + NomeTabela(QStringLiteral("clifor")) +
                QStringLiteral(" a inner join ") + NomeTabela(QStringLiteral("clifor_fat")) +
                QStringLiteral(" c on c.cf_docto = a.cf_docto inner join ") + NomeTabela(QStringLiteral("colaboradores")) +
                QStringLiteral(" b on b.col_codigo = c.col_codigo and b.emp_codigo = c.emp_codigo");
  valores.clear();
  QStringList onde;
  if (!cidade.isEmpty()) {
    onde << QStringLiteral("a.cf_cidade = ?");
    valores << cidade;
  }
  if (vendedor > 0) {
    onde << QStringLiteral("b.col_codigo = ?");
    valores << vendedor;
  }
  if (!onde.isEmpty()) sql += QStringLiteral(" where ") + onde.join(QStringLiteral(" and "));
  return sql + QStringLiteral(" order by ") + relatorios::OrdemChave(QStringLiteral("a.cf_cidade"), true) +
         QStringLiteral(", a.cf_nome");
}

void frmCadRelCidade::Executa() {
  // The first entry of a box is no filter; a typed city filters by its text.
  const int c = entradaRelCidade(cmbCidade), v = entradaRelCidade(cmbVend);
  const QString cidade = c == 0 ? QString() : cmbCidade->currentText();
  QVariantList valores;
  strSql = Consulta(cidade, v > 0 ? cmbVend->itemData(v).toInt() : 0, valores);
  if (!AbreConsulta(valores)) return;
  Mostra(acrCliCid::instancia());
}

// ---------------------------------------------------------------- acrEmpCliConv

acrEmpCliConv::acrEmpCliConv() {
  setCaption(QStringLiteral("Relatório de Empresas Conveniadas"));
  report::PageSettings& ps = pageSettings();
  ps.paper = report::Paper::Letter;
  ps.orientation = report::Orientation::Landscape;
  ps.leftMargin = ps.rightMargin = 360;
  ps.topMargin = ps.bottomMargin = 720;
  setPrintWidth(15060);

  report::Section& ph = PageHeader();
  ph.setHeight(1875);
  auto rotulo = [&](const char* nome, double x, double y, double w, double h, const QString& texto, double tamanho = 9) {
    report::Label& l = ph.addLabel(QString::fromLatin1(nome), x, y, w, h, texto);
    l.setFont({"Arial", tamanho, true});
    return &l;
  };
  fldData = &ph.addTextBox("fldData", 13247, 142, 1210, 283);
  fldHora = &ph.addTextBox("fldHora", 13247, 425, 1210, 284);
  for (report::TextBox* t : {fldData, fldHora}) {
    t->setFont({"Arial", 8.5, true});
    t->setAlignment(report::Align::Right);
  }
  report::Label* titulo = rotulo("acrTlo_Titulo", 2268, 0, 10771, 425,
                                 QStringLiteral("Clientes por Empresa Conveniadas (Particular)"), 14.5);
  titulo->setAlignment(report::Align::Center);
  titulo->setForeColor(QColor(0, 0, 255));
  rotulo("lblPag_Relat", 13247, 709, 567, 283, QStringLiteral("Pág.:"), 8.5);
  report::TextBox& pag = ph.addTextBox("acrPag_Relat", 13814, 709, 560, 283);
  pag.setPageValue(report::PageValue::Number);
  pag.setOutputFormat("000");
  pag.setAlignment(report::Align::Right);
  report::Label* barra = rotulo("Label30", 14374, 709, 83, 283, QStringLiteral("/"), 8);
  barra->setBold(false);
  report::TextBox& total = ph.addTextBox("Field8", 14457, 709, 425, 283);
  total.setPageValue(report::PageValue::Count);
  total.setOutputFormat("000");
  for (report::TextControl* t : std::initializer_list<report::TextControl*>{&pag, &total}) t->setFontSize(8);
  lblEmpresa = rotulo("lblEmpresa", 2268, 992, 10771, 284, QStringLiteral("lblEmpresa"));
  lblEmpresa->setAlignment(report::Align::Center);
  lbl_Empresa = rotulo("lbl_Empresa", 2268, 567, 10771, 283, QStringLiteral("EMPRESA"), 12);
  lbl_Empresa->setAlignment(report::Align::Center);
  lbl_Empresa->setForeColor(QColor(255, 0, 0));
  struct Coluna {
    const char* rotulo;
    const char* texto;
    double x, w;
    const char* campo;
    const char* dado;
    double wc;
  };
  Detail().setHeight(285);
  for (const Coluna& c : {Coluna{"lblTUR_CODIGO", "Cód Cli.", 0, 992, "fldTUR_CODIGO", "fldCodigo", 992},
                          Coluna{"lblQTDE_FUNC", "Nome Cli", 992, 1417, "fldQTDE_FUNC", "fldNome", 4536},
                          Coluna{"LBL_Logradouro", "Logradouro", 5528, 2551, "Field10", "fldLogradouro", 4110},
                          Coluna{"LBL_Bairro", "Bairro", 9638, 1701, "Field11", "fldBairro", 1842},
                          Coluna{"LBL_Cidade", "Cidade", 11480, 709, "Field13", "fldCidade", 2126},
                          Coluna{"LBL_UF", "UF", 13606, 284, "Field14", "fldUF", 284},
                          Coluna{"LBL_Tel", "TEL", 13890, 992, "tdbTel", "fldFone", 992}}) {
    rotulo(c.rotulo, c.x, 1559, c.w, 284, QString::fromUtf8(c.texto));
    report::TextBox& t = Detail().addTextBox(QString::fromLatin1(c.campo), c.x, 0, c.wc, 283, QString::fromLatin1(c.dado));
    t.setFontSize(9);
    if (QLatin1String(c.dado) == QLatin1String("fldFone")) t.setAlignment(report::Align::Right);
  }
  ph.addLine("Line2", 0, 1843, 15024, 1843);
  ph.addLine("Line6", 0, 1559, 15024, 1559);
  PageFooter().setHeight(360);
}

acrEmpCliConv& acrEmpCliConv::instancia() {
  static acrEmpCliConv d;
  return d;
}

void acrEmpCliConv::ActiveReport_DataInitialize() {
  for (const char* f : {"fldCodigo", "fldNome", "fldLogradouro", "fldBairro", "fldCidade", "fldUF", "fldFone"})
    fields().add(QString::fromLatin1(f));
}

void acrEmpCliConv::ActiveReport_ReportStart() {
  pageSettings().orientation = report::Orientation::Landscape;
  const QDateTime agora = ui::clock().now();
  fldData->setText(agora.toString(QStringLiteral("dd/MM/yyyy")));
  fldHora->setText(agora.toString(QStringLiteral("HH:mm:ss")));
  db::Recordset rs;
  if (!FuncoesDiv::abretabela(rs, QStringLiteral("select emp_razao from ") + NomeTabela(QStringLiteral("empresa")) +
                                      QStringLiteral(" where emp_codigo = ?"),
                              cnnBanco, 1, {int(intEmpresa)}))
    return;
  if (!rs.Eof() && !vb::IsNull(rs.value(0))) lblEmpresa->setCaption(rs.value(0).toString());
  if (janela_) lbl_Empresa->setCaption(janela_->sEmpresa);
}

void acrEmpCliConv::ActiveReport_FetchData(bool& eof) {
  RelatorioPadrao::Busca(eof, [this] {
    for (const auto& [campo, coluna] : {std::pair{"fldCodigo", "cf_codigo"}, std::pair{"fldNome", "cf_nome"},
                                        std::pair{"fldLogradouro", "cf_ender"}, std::pair{"fldBairro", "cf_bairro"},
                                        std::pair{"fldCidade", "cf_cidade"}, std::pair{"fldUF", "cf_uf"},
                                        std::pair{"fldFone", "cf_fone"}})
      field(QString::fromLatin1(campo)) = FuncoesDiv::NuloTexto(adoRSRelatorio.value(QString::fromLatin1(coluna)));
    return true;
  });
}

// ---------------------------------------------------------------- frmRelEmpresasConveniadas

namespace {

JanelaRelatorio::Perfil perfilConveniadas() {
  JanelaRelatorio::Perfil p = perfilRelCadastro(
      "frmRelEmpresasConveniadas", QStringLiteral("Relatório de Clientes por Empresa Conveniada (Particulares)"));
  p.enterComoTab = true;
  return p;
}

}  // namespace

frmRelEmpresasConveniadas::frmRelEmpresasConveniadas() : JanelaRelatorio(perfilConveniadas()) {
  auto* frame = new QGroupBox(this);
  frame->setObjectName(QStringLiteral("frameGeral"));
  auto* g = new QGridLayout(frame);
  auto* l1 = new QLabel(QStringLiteral("Código da Empresa :"), frame);
  l1->setObjectName(QStringLiteral("LBL_CodEmpresa"));
  auto* l2 = new QLabel(QStringLiteral("Codigo do Cliente :"), frame);
  l2->setObjectName(QStringLiteral("LBL_CodCliente"));
  auto caixa = [&](const char* nome, int largura) {
    auto* e = widgets::Nomeado(new QLineEdit(frame), nome);
    e->setMinimumWidth(largura);
    return e;
  };
  tdbCodEmpresa = caixa("tdbCodEmpresa", 44);
  tdbCodCliente = caixa("tdbCodCliente", 44);
  tdbNome = caixa("tdbNome", 313);
  cmbEmpresa = new QComboBox(frame);
  cmbEmpresa->setObjectName(QStringLiteral("cmbEmpresa"));
  cmbEmpresa->setEditable(true);
  cmbEmpresa->setInsertPolicy(QComboBox::NoInsert);
  cmbEmpresa->setMinimumWidth(313);
  g->addWidget(l1, 0, 0);
  g->addWidget(tdbCodEmpresa, 0, 1);
  g->addWidget(cmbEmpresa, 0, 2);
  g->addWidget(l2, 1, 0);
  g->addWidget(tdbCodCliente, 1, 1);
  g->addWidget(tdbNome, 1, 2);
  corpo->addWidget(frame);
  cmdOK = PoeBotoes("cmdOK", QStringLiteral("Continua >>>"));
  setTabOrder(tdbCodEmpresa, cmbEmpresa);
  setTabOrder(cmbEmpresa, tdbCodCliente);
  setTabOrder(tdbCodCliente, cmdOK);
  setTabOrder(cmdOK, tdbNome);
  connect(cmbEmpresa, &QComboBox::activated, this, &frmRelEmpresasConveniadas::cmbEmpresa_Click);
  connect(cmbEmpresa->lineEdit(), &QLineEdit::editingFinished, this, [this] {
    if (cmbEmpresa->currentText().isEmpty()) tdbCodEmpresa->clear();
  });
  connect(tdbCodEmpresa, &QLineEdit::editingFinished, this, &frmRelEmpresasConveniadas::tdbCodEmpresa_Validate);
  Carrega();
}

bool frmRelEmpresasConveniadas::PreencheListas() {
  FuncoesDiv::MensagemStatus(QStringLiteral("Preenchendo combo de clientes..."));
  db::Recordset rs;
  strSql = QStringLiteral(" SELECT * FROM ") + NomeTabela(QStringLiteral("Conveniadas")) +
           QStringLiteral(" WHERE Con_Web = '4'") + QStringLiteral(" Order By Con_Codigo");
  if (!FuncoesDiv::abretabela(rs, strSql, cnnBanco, 1)) return false;
  if (rs.Eof()) {
    strMensagem = QStringLiteral("Não foi encontrado nenhum cliente nesta Empresa.");
    strBotoes = QStringLiteral("64");
    strTitulo = QStringLiteral("Relatório");
    FuncoesDiv::Mensagem();
    recusada_ = true;
    return false;
  }
  cmbEmpresa->clear();
  for (; !rs.Eof(); rs.MoveNext())
    cmbEmpresa->addItem(FuncoesDiv::NuloTexto(rs.value(QStringLiteral("con_nome"))), rs.value(QStringLiteral("con_codigo")).toInt());
  cmbEmpresa->setCurrentIndex(-1);
  return true;
}

void frmRelEmpresasConveniadas::cmbEmpresa_Click() {
  if (cmbEmpresa->currentIndex() >= 0) tdbCodEmpresa->setText(QString::number(cmbEmpresa->currentData().toInt()));
}

void frmRelEmpresasConveniadas::tdbCodEmpresa_Validate() {
  cmbEmpresa->setCurrentIndex(Janelas::BuscaItemDataCombo(cmbEmpresa, int(std::lround(vb::Val(tdbCodEmpresa->text())))));
}

QString frmRelEmpresasConveniadas::Consulta(const QString& cliente, const QString& empresa, const QString& nome,
                                            const QString& nomeEmpresa, QVariantList& valores) {
  QString sql = QStringLiteral(
      "select a.con_codigo, a.cf_codigo, a.cf_nome, a.cf_ender, a.cf_bairro, a.cf_cidade, a.cf_uf, a.cf_fone, b.con_nome"
      " from clifor a inner join conveniadas b on b.con_codigo = a.con_codigo where b.con_web = ?");
  valores = {QStringLiteral("4")};
  if (!cliente.isEmpty()) {
    sql += QStringLiteral(" and a.cf_codigo = ?");
    valores << cliente;
  }
  if (!empresa.isEmpty()) {
    // A code that is no number matches no company.
    bool ok = false;
    const qlonglong n = empresa.trimmed().toLongLong(&ok);
    sql += QStringLiteral(" and a.con_codigo = ?");
    valores << (ok ? QVariant(n) : QVariant(-1));
  }
  if (!nome.isEmpty()) {
    sql += QStringLiteral(" and a.cf_nome_busca like ?");
    valores << QStringLiteral("%") + FuncoesDiv::TextoBusca(nome) + QStringLiteral("%");
  }
  if (!nomeEmpresa.isEmpty()) {
    sql += QStringLiteral(" and b.con_nome = ?");
    valores << nomeEmpresa;
  }
  return sql + QStringLiteral(" order by a.cf_nome");
}

void frmRelEmpresasConveniadas::Executa() {
  QVariantList valores;
  strSql = Consulta(tdbCodCliente->text(), tdbCodEmpresa->text(), tdbNome->text(), cmbEmpresa->currentText(), valores);
  if (!AbreConsulta(valores)) return;
  if (!adoRSRelatorio.Eof()) {
    db::Recordset rs;
    QVariantList chave = {adoRSRelatorio.value(QStringLiteral("con_codigo"))};
    strSql = QStringLiteral("select * from ") + NomeTabela(QStringLiteral("conveniadas")) +
             QStringLiteral(" where con_codigo = ?");
    if (!cmbEmpresa->currentText().isEmpty()) {
      strSql += QStringLiteral(" and con_nome = ?");
      chave << cmbEmpresa->currentText();
    }
    if (!FuncoesDiv::abretabela(rs, strSql, cnnBanco, 1, chave)) return;
    const QString codigo = rs.Eof() ? QString() : FuncoesDiv::NuloTexto(rs.value(QStringLiteral("con_codigo")));
    sEmpresa = codigo.isEmpty() ? QStringLiteral("Não foi selecionado nenhuma empresa.")
                                : codigo + QStringLiteral("  -  ") + FuncoesDiv::NuloTexto(rs.value(QStringLiteral("con_nome")));
  }
  Mostra(acrEmpCliConv::instancia(), this);
}

// ---------------------------------------------------------------- acrProdAliquota

acrProdAliquota::acrProdAliquota() {
  setCaption(QStringLiteral("Relatório Produtos Alíquota"));
  setDocumentName(QStringLiteral("acrProdutosAliquota.rdf"));
  report::PageSettings& ps = pageSettings();
  ps.paper = report::Paper::Letter;
  ps.orientation = report::Orientation::Portrait;
  ps.leftMargin = 360;
  ps.rightMargin = 720;
  ps.topMargin = 720;
  ps.bottomMargin = 360;
  setPrintWidth(10875);

  report::Section& ph = PageHeader();
  ph.setHeight(1425);
  LBL_Titulo = &ph.addLabel("LBL_Titulo", 850, 0, 7229, 450, QStringLiteral("Relatório de Produtos por Alíquota"));
  LBL_Titulo->setFont({"Arial", 16, true});
  LBL_Titulo->setForeColor(QColor(0, 0, 255));
  LBL_Titulo->setAlignment(report::Align::Center);
  lblEmpresa = &ph.addLabel("lblEmpresa", 850, 500, 7229, 345, QStringLiteral("lblEmpresa"));
  lblEmpresa->setFont({"Arial", 8.5, true});
  lblEmpresa->setAlignment(report::Align::Center);
  auto rotulo = [&](const char* nome, double x, double y, double w, const QString& texto) {
    report::Label& l = ph.addLabel(nome, x, y, w, 255, texto);
    l.setFont({"Arial", 8.5, true});
    return &l;
  };
  rotulo("LBL_Data", 8250, 0, 700, QStringLiteral("Data :"));
  LBL_DataAtual = rotulo("LBL_DataAtual", 9000, 0, 1700, QStringLiteral("DataAtual"));
  rotulo("LBL_Hora", 8250, 270, 700, QStringLiteral("Hora :"));
  LBL_HoraAtual = rotulo("LBL_HoraAtual", 9000, 270, 1700, QStringLiteral("HoraAtual"));
  rotulo("lblPag_Relat", 8250, 540, 700, QStringLiteral("Pág.:"));
  report::TextBox& pag = ph.addTextBox("acrPag_Relat", 9000, 540, 425, 255);
  pag.setPageValue(report::PageValue::Number);
  pag.setOutputFormat("000");
  report::Label& barra = ph.addLabel("Label30", 9425, 540, 142, 255, QStringLiteral("/"));
  barra.setAlignment(report::Align::Center);
  report::TextBox& total = ph.addTextBox("Field8", 9567, 540, 425, 255);
  total.setPageValue(report::PageValue::Count);
  total.setOutputFormat("000");
  for (report::TextControl* t : std::initializer_list<report::TextControl*>{&pag, &barra, &total}) t->setFontSize(8);
  ph.addLine("Line4", 0, 1134, 10772, 1134);
  ph.addLine("Line5", 0, 1417, 10772, 1417);
  struct Coluna {
    const char* rotulo;
    const char* texto;
    double esquerda, largura;
    const char* campo;
    double larguraCampo;
  };
  const Coluna colunas[] = {{"LBL_CodProd", "Código", 0, 1276, "fldCodProd", 1701},
                            {"LBL_Descricao", "Descricao", 1701, 1134, "fldDescricao", 6378},
                            {"LBL_Dep", "Departamento", 8079, 1701, "fldDepartamento", 1701},
                            {"LBL_Alíquota", "Alíquota", 9780, 992, "fldAliquota", 992}};
  Detail().setHeight(285);
  int n = 1;
  for (const Coluna& c : colunas) {
    report::Label& l = ph.addLabel(QString::fromUtf8(c.rotulo), c.esquerda, 1150, c.largura, 255, QString::fromUtf8(c.texto));
    l.setFont({"Arial", 8.5, true});
    report::TextBox& t = Detail().addTextBox(QStringLiteral("Field%1").arg(++n), c.esquerda, 30, c.larguraCampo, 225,
                                             QString::fromLatin1(c.campo));
    t.setFontSize(8);
  }
  report::Section& pf = PageFooter();
  pf.setHeight(360);
  pf.addLine("Line1", 0, 0, 10772, 0);
  report::Label& arquivo = pf.addLabel("Label2", 0, 30, 2500, 225, QStringLiteral("acrProdAliquota.rdf"));
  arquivo.setFont({"Arial", 8, false, true});
  lblSistema = &pf.addLabel("lblSistema", 7772, 30, 3000, 225, QStringLiteral("Kvo  Vesk-R2"));
  lblSistema->setFont({"Arial", 8, true, true});
  lblSistema->setAlignment(report::Align::Right);
}

acrProdAliquota& acrProdAliquota::instancia() {
  static acrProdAliquota d;
  return d;
}

void acrProdAliquota::ActiveReport_DataInitialize() {
  for (const char* f : {"fldCodProd", "fldDescricao", "fldDepartamento", "fldAliquota"}) fields().add(QString::fromLatin1(f));
}

void acrProdAliquota::ActiveReport_ReportStart() {
  pageSettings().orientation = report::Orientation::Portrait;
  inicioRelCadastro(LBL_DataAtual, LBL_HoraAtual, lblEmpresa);
}

void acrProdAliquota::ActiveReport_FetchData(bool& eof) {
  RelatorioPadrao::Busca(eof, [this] {
    field(QStringLiteral("fldCodProd")) = adoRSRelatorio.value(QStringLiteral("prod_codigo"));
    field(QStringLiteral("fldDepartamento")) = adoRSRelatorio.value(QStringLiteral("dep_descr"));
    field(QStringLiteral("fldDescricao")) = adoRSRelatorio.value(QStringLiteral("prod_descr"));
    const QString ecf = FuncoesDiv::NuloTexto(adoRSRelatorio.value(QStringLiteral("prod_ecf")));
    field(QStringLiteral("fldAliquota")) = ecf.isEmpty() ? QStringLiteral("SubsTribt") : ecf;
    return true;
  });
}

// ---------------------------------------------------------------- frmRelProdAliquota

namespace {

JanelaRelatorio::Perfil perfilProdAliquota() {
  JanelaRelatorio::Perfil p = perfilRelCadastro("frmRelProdAliquota", QStringLiteral("Relatório Produtos por Aliquota"));
  p.tituloMensagens = p.caption;
  return p;
}

}  // namespace

frmRelProdAliquota::frmRelProdAliquota() : JanelaRelatorio(perfilProdAliquota()) {
  auto* frame = new QGroupBox(this);
  frame->setObjectName(QStringLiteral("frame"));
  auto* v = new QVBoxLayout(frame);
  auto* linha = new QHBoxLayout;
  auto* rotulo = new QLabel(QStringLiteral("Aliquota ICMS :"), frame);
  rotulo->setObjectName(QStringLiteral("LBL_Alíquota"));
  tdbAliquota = new QLineEdit(frame);
  tdbAliquota->setObjectName(QStringLiteral("tdbAliquota"));
  linha->addWidget(rotulo);
  linha->addWidget(tdbAliquota);
  v->addLayout(linha);
  auto caixa = [&](const char* nome, const char* texto) {
    auto* c = widgets::Nomeado(new QCheckBox(QString::fromUtf8(texto), frame), nome);
    v->addWidget(c);
    return c;
  };
  CBox_OrdAlf = caixa("CBox_OrdAlf", "Ordernar por Ordem Alfabética");
  CBox_OrdDep = caixa("CBox_OrdDep", "Ordem por Departamento");
  CBox_Aliquota = caixa("CBox_Aliquota", "Ordem por Alíquota");
  corpo->addWidget(frame);
  cmdOK = PoeBotoes("cmdOK", QStringLiteral("Continua >>>"));
  tdbAliquota->setFocus();
  Carrega();
}

QString frmRelProdAliquota::Consulta(const QString& aliquota, bool alfabetica, bool departamento, bool porAliquota,
                                     QVariantList& valores) {
  // Each detail row with its product; the department of the row's company when there is one.
  QString sql = QStringLiteral("select prod.prod_codigo, prod.prod_descr, dep.dep_descr, pdet.prod_ecf from ") +
                NomeTabela(QStringLiteral("produtos")) + QStringLiteral(" prod inner join ") +
                NomeTabela(QStringLiteral("produtos_detalhe")) +
                QStringLiteral(" pdet on pdet.prod_codigo = prod.prod_codigo left join ") +
                NomeTabela(QStringLiteral("departamentos")) +
                QStringLiteral(" dep on dep.dep_codigo = pdet.dep_codigo and dep.emp_codigo = pdet.emp_codigo");
  valores.clear();
  if (!aliquota.isEmpty()) {
    sql += QStringLiteral(" where pdet.prod_ecf = ?");
    valores << aliquota.toUpper();
  }
  QStringList ordem;
  if (alfabetica && departamento && porAliquota)
    ordem = {QStringLiteral("prod.prod_descr"), QStringLiteral("dep.dep_descr"), QStringLiteral("pdet.prod_ecf")};
  else if (porAliquota)
    ordem = {QStringLiteral("pdet.prod_ecf"),
             alfabetica ? QStringLiteral("prod.prod_descr") : departamento ? QStringLiteral("dep.dep_descr") : QString()};
  else if (alfabetica)
    ordem = {QStringLiteral("prod.prod_descr"), departamento ? QStringLiteral("dep.dep_descr") : QString()};
  else if (departamento)
    ordem = {QStringLiteral("dep.dep_descr")};
  ordem.removeAll(QString());
  if (!ordem.isEmpty()) sql += QStringLiteral(" order by ") + ordem.join(QStringLiteral(", "));
  return sql;
}

void frmRelProdAliquota::Executa() {
  QVariantList valores;
  strSql = Consulta(tdbAliquota->text(), CBox_OrdAlf->isChecked(), CBox_OrdDep->isChecked(), CBox_Aliquota->isChecked(),
                    valores);
  if (!AbreConsulta(valores)) return;
  Mostra(acrProdAliquota::instancia());
}

// ---------------------------------------------------------------- acrProdComissionados

acrProdComissionados::acrProdComissionados() {
  setCaption(QStringLiteral("Relatório Comissionados"));
  setDocumentName(QStringLiteral("ActiveReports Document"));
  report::PageSettings& ps = pageSettings();
  ps.paper = report::Paper::Letter;
  ps.orientation = report::Orientation::Landscape;
  ps.leftMargin = ps.rightMargin = 360;
  ps.topMargin = ps.bottomMargin = 720;
  setPrintWidth(15030);

  report::Section& ph = PageHeader();
  ph.setHeight(1755);
  auto rotulo = [&](const char* nome, double x, double y, double w, double h, const QString& texto, bool negrito = true) {
    report::Label& l = ph.addLabel(QString::fromUtf8(nome), x, y, w, h, texto);
    l.setFont({"Arial", 10, negrito});
    return &l;
  };
  report::Label* titulo = rotulo("LBL_Titulos", 4110, 0, 6095, 425, QStringLiteral("Relatório de Produtos Comissionados"));
  titulo->setFont({"Arial", 16, true});
  titulo->setForeColor(QColor(0, 0, 255));
  rotulo("LBL_CodProd", 283, 1134, 1276, 283, QStringLiteral("Código"));
  rotulo("LBL_Descricao", 1984, 1134, 1134, 283, QStringLiteral("Descricao"));
  rotulo("LBL_Dep", 8787, 1134, 1701, 283, QStringLiteral("Departamento"));
  rotulo("LBL_PreCusto", 10772, 1134, 708, 283, QStringLiteral("Preço"));
  rotulo("LBL_PreVenda", 11764, 1134, 992, 283, QStringLiteral("Preço"));
  rotulo("LBL_Data", 13181, 142, 567, 283, QStringLiteral("Data :"));
  LBL_DataAtual = rotulo("LBL_DataAtual", 13748, 142, 1134, 283, QStringLiteral("DataAtual"), false);
  rotulo("LBL_Hora", 13181, 425, 567, 284, QStringLiteral("Hora :"));
  LBL_HoraAtual = rotulo("LBL_HoraAtual", 13748, 425, 1134, 284, QStringLiteral("HoraAtual"), false);
  rotulo("LBL_Comissao", 13039, 1134, 1134, 283, QStringLiteral("Comissão"));
  lblEmpresa = rotulo("lblEmpresa", 2976, 567, 7654, 283, QStringLiteral("lblEmpresa"));
  lblEmpresa->setFontSize(8.5);
  lblEmpresa->setAlignment(report::Align::Center);
  ph.addLine("Line3", 0, 1701, 15024, 1701);
  ph.addLine("Line4", 0, 1134, 15024, 1134);
  rotulo("lblPag_Relat", 13181, 709, 567, 283, QStringLiteral("Pág.:"))->setFontSize(8.5);
  report::TextBox& pag = ph.addTextBox("acrPag_Relat", 13748, 709, 425, 283);
  pag.setPageValue(report::PageValue::Number);
  pag.setOutputFormat("000");
  pag.setAlignment(report::Align::Right);
  report::TextBox& total = ph.addTextBox("Field8", 14315, 709, 567, 283);
  total.setPageValue(report::PageValue::Count);
  total.setOutputFormat("000");
  report::Label* barra = rotulo("Label30", 14173, 709, 142, 283, QStringLiteral("/"), false);
  barra->setAlignment(report::Align::Center);
  for (report::TextControl* t : std::initializer_list<report::TextControl*>{&pag, &total, barra}) t->setFontSize(8);
  rotulo("LBL_Custo", 10772, 1417, 708, 284, QStringLiteral("Custo"));
  rotulo("LBL_Vendas", 11764, 1417, 992, 284, QStringLiteral("Venda"));

  Detail().setHeight(283);
  struct Campo {
    const char* nome;
    double esquerda, largura;
  };
  const Campo campos[] = {{"fldDescricao", 1984, 6662}, {"fldDep", 8787, 1843},      {"fldPreCusto", 10772, 850},
                          {"fldPreVenda", 11764, 992},  {"fldComissao", 13039, 1276}, {"fldCodProd", 283, 1560}};
  int n = 1;
  for (const Campo& c : campos) {
    report::TextBox& t = Detail().addTextBox(QStringLiteral("Field%1").arg(++n), c.esquerda, 0, c.largura, 283,
                                             QString::fromLatin1(c.nome));
    t.setFontSize(10);
  }
  PageFooter().setHeight(300);
  PageFooter().addLine("Line2", 0, 0, 14985, 0);
}

acrProdComissionados& acrProdComissionados::instancia() {
  static acrProdComissionados d;
  return d;
}

void acrProdComissionados::ActiveReport_DataInitialize() {
  for (const char* f : {"fldCodProd", "fldDescricao", "fldDep", "fldPreCusto", "fldPreVenda", "fldComissao"})
    fields().add(QString::fromLatin1(f));
}

void acrProdComissionados::ActiveReport_ReportStart() {
  pageSettings().orientation = report::Orientation::Landscape;
  inicioRelCadastro(LBL_DataAtual, LBL_HoraAtual, lblEmpresa);
}

void acrProdComissionados::ActiveReport_FetchData(bool& eof) {
  RelatorioPadrao::Busca(eof, [this] {
    field(QStringLiteral("fldCodProd")) = adoRSRelatorio.value(QStringLiteral("prod_codigo"));
    field(QStringLiteral("fldDep")) = adoRSRelatorio.value(QStringLiteral("dep_descr"));
    field(QStringLiteral("fldDescricao")) = adoRSRelatorio.value(QStringLiteral("prod_descr"));
    field(QStringLiteral("fldPreCusto")) = dinheiroRelCadastro(adoRSRelatorio.value(QStringLiteral("prod_precompra")));
    field(QStringLiteral("fldPreVenda")) = dinheiroRelCadastro(adoRSRelatorio.value(QStringLiteral("pre_valor")));
    field(QStringLiteral("fldComissao")) = dinheiroRelCadastro(adoRSRelatorio.value(QStringLiteral("prod_comissao")));
    return true;
  });
}

// ---------------------------------------------------------------- frmRelProdutosComissionados

namespace {

JanelaRelatorio::Perfil perfilComissionados() {
  JanelaRelatorio::Perfil p =
      perfilRelCadastro("frmRelProdutosComissionados", QStringLiteral("Relatório Produtos Comissionados"));
  return p;
}

}  // namespace

frmRelProdutosComissionados::frmRelProdutosComissionados() : JanelaRelatorio(perfilComissionados()) {
  auto* frame = new QGroupBox(this);
  frame->setObjectName(QStringLiteral("frame"));
  auto* linha = new QHBoxLayout(frame);
  auto* rotulo = new QLabel(QStringLiteral("Departamento :"), frame);
  rotulo->setObjectName(QStringLiteral("LBL_Departamento"));
  rotulo->setStyleSheet(QStringLiteral("font-weight: bold; color: rgb(0, 0, 192);"));
  tdbCodDep = new QLineEdit(frame);
  tdbCodDep->setObjectName(QStringLiteral("tdbCodDep"));
  tdbCodDep->setFixedWidth(41);
  cmbDepartamento = new QComboBox(frame);
  cmbDepartamento->setObjectName(QStringLiteral("cmbDepartamento"));
  cmbDepartamento->setEditable(true);
  cmbDepartamento->setMinimumWidth(361);
  linha->addWidget(rotulo);
  linha->addWidget(tdbCodDep);
  linha->addWidget(cmbDepartamento);
  corpo->addWidget(frame);
  auto caixa = [&](const char* nome, const char* texto) {
    auto* c = widgets::Nomeado(new QCheckBox(QString::fromUtf8(texto), this), nome);
    c->setStyleSheet(QStringLiteral("font-weight: bold; color: rgb(0, 0, 255);"));
    corpo->addWidget(c);
    return c;
  };
  CBox_OrdAlf = caixa("CBox_OrdAlf", "Ordenar por ordem Alfabética de Produtos");
  CBox_Dep = caixa("CBox_Dep", "Ordenar por Departamento");
  cmdOK = PoeBotoes("cmdOK", QStringLiteral("Continua >>>"));
  cmdOK->setToolTip(QStringLiteral("imprime"));
  connect(cmbDepartamento, &QComboBox::activated, this, &frmRelProdutosComissionados::cmbDepartamento_Click);
  connect(tdbCodDep, &QLineEdit::editingFinished, this, &frmRelProdutosComissionados::tdbCodDep_Validate);
  Carrega();
}

bool frmRelProdutosComissionados::PreencheListas() {
  FuncoesDiv::MensagemStatus(QStringLiteral("Preenchendo combo de departamentos..."));
  db::Recordset rs;
  strSql = QStringLiteral("select * from ") + NomeTabela(QStringLiteral("departamentos")) +
           QStringLiteral(" order by dep_descr");
  if (!FuncoesDiv::abretabela(rs, strSql, cnnBanco, 1)) return false;
  if (rs.Eof()) {
    strMensagem = QStringLiteral("Nenhum departamento cadastrado.");
    strBotoes = QStringLiteral("64");
    strTitulo = QStringLiteral("Relatório");
    FuncoesDiv::Mensagem();
    recusada_ = true;
    return false;
  }
  cmbDepartamento->clear();
  for (; !rs.Eof(); rs.MoveNext())
    cmbDepartamento->addItem(FuncoesDiv::NuloTexto(rs.value(QStringLiteral("dep_descr"))),
                             rs.value(QStringLiteral("dep_codigo")).toInt());
  cmbDepartamento->setCurrentIndex(-1);
  return true;
}

void frmRelProdutosComissionados::cmbDepartamento_Click() {
  if (cmbDepartamento->currentIndex() >= 0) tdbCodDep->setText(cmbDepartamento->currentData().toString());
}

void frmRelProdutosComissionados::tdbCodDep_Validate() {
  cmbDepartamento->setCurrentIndex(Janelas::BuscaItemDataCombo(cmbDepartamento, int(vb::Val(tdbCodDep->text()))));
}

QString frmRelProdutosComissionados::Consulta(const QString& codigo, const QString& departamento, bool alfabetica,
                                              bool porDepartamento, QVariantList& valores) {
  // The prices of the detail row's own company and establishment; the department of its
  // company when there is one.
  QString sql =
      QStringLiteral("select prod.prod_codigo, prod.prod_descr, pdet.prod_precompra, pre.pre_valor, dep.dep_descr,"
                     " pdet.prod_comissao from ") +
      NomeTabela(QStringLiteral("produtos")) + QStringLiteral(" prod inner join ") +
      NomeTabela(QStringLiteral("produtos_detalhe")) + QStringLiteral(" pdet on pdet.prod_codigo = prod.prod_codigo inner join ") +
      NomeTabela(QStringLiteral("precos")) +
      QStringLiteral(" pre on pre.prod_codigo = prod.prod_codigo and pre.emp_codigo = pdet.emp_codigo"
                     " and pre.est_codigo = pdet.est_codigo left join ") +
      NomeTabela(QStringLiteral("departamentos")) +
      QStringLiteral(" dep on dep.dep_codigo = pdet.dep_codigo and dep.emp_codigo = pdet.emp_codigo"
                     " where pdet.emp_codigo = ? and pdet.est_codigo = ? and pdet.prod_comissao > 0"
                     " and pdet.prod_comissao is not null");
  valores = {int(intEmpresa), int(intEstab)};
  if (!codigo.isEmpty()) {
    // A code that is no number matches no department.
    bool ok = false;
    const qlonglong n = codigo.trimmed().toLongLong(&ok);
    sql += QStringLiteral(" and dep.dep_codigo = ? and dep.dep_descr = ?");
    valores << (ok ? QVariant(n) : QVariant(-1)) << departamento;
  }
  if (alfabetica && porDepartamento) sql += QStringLiteral(" order by prod.prod_descr, dep.dep_descr");
  else if (alfabetica) sql += QStringLiteral(" order by prod.prod_descr");
  else if (porDepartamento) sql += QStringLiteral(" order by dep.dep_descr");
  return sql;
}

void frmRelProdutosComissionados::Executa() {
  QVariantList valores;
  strSql = Consulta(tdbCodDep->text(), cmbDepartamento->currentText(), CBox_OrdAlf->isChecked(), CBox_Dep->isChecked(),
                    valores);
  if (!AbreConsulta(valores)) return;
  Mostra(acrProdComissionados::instancia());
}

namespace RelatoriosCadastros {

void RegistraFormularios() {
  Formularios::Registra(QStringLiteral("frmcadRelGrupos"), &Formularios::CriaSeAceita<frmcadRelGrupos>);
  Formularios::Registra(QStringLiteral("frmCadRelCidade"), &Formularios::CriaSeAceita<frmCadRelCidade>);
  Formularios::Registra(QStringLiteral("frmRelEmpresasConveniadas"), &Formularios::CriaSeAceita<frmRelEmpresasConveniadas>);
  Formularios::Registra(QStringLiteral("frmRelProdAliquota"), &Formularios::CriaSeAceita<frmRelProdAliquota>);
  Formularios::Registra(QStringLiteral("frmRelProdutosComissionados"), &Formularios::CriaSeAceita<frmRelProdutosComissionados>);
}

}  // namespace RelatoriosCadastros
