#include "reports/cadastros/JanelasCadastros.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "common/relatorio/RelatorioPadrao.h"
#include "common/shell/Formularios.h"
#include "common/shell/Janelas.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Format.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Clock.h"
#include "platform/vb/Variant.h"

#include <QCheckBox>
#include <QComboBox>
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

QVariant dinheiroRelCadastro(const QVariant& v) {
  return vb::IsNull(v) || !v.isValid() ? QVariant(QString()) : QVariant(vb::Format(v, QStringLiteral("###,###,##0.00")));
}

template <class T>
QWidget* criaRelCadastro() {
  auto* w = new T;
  if (!w->Recusada()) return w;
  w->close();
  delete w;
  return nullptr;
}

}  // namespace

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
  if (!adoRSRelatorio.isOpen() || adoRSRelatorio.Eof()) {
    eof = true;
    return;
  }
  field(QStringLiteral("fldCodProd")) = adoRSRelatorio.value(QStringLiteral("prod_codigo"));
  field(QStringLiteral("fldDepartamento")) = adoRSRelatorio.value(QStringLiteral("dep_descr"));
  field(QStringLiteral("fldDescricao")) = adoRSRelatorio.value(QStringLiteral("prod_descr"));
  const QString ecf = FuncoesDiv::NuloTexto(adoRSRelatorio.value(QStringLiteral("prod_ecf")));
  field(QStringLiteral("fldAliquota")) = ecf.isEmpty() ? QStringLiteral("SubsTribt") : ecf;
  adoRSRelatorio.MoveNext();
  eof = false;
}

// ---------------------------------------------------------------- frmRelProdAliquota

namespace {

JanelaRelatorio::Perfil perfilProdAliquota() {
  JanelaRelatorio::Perfil p;
  p.nome = QStringLiteral("frmRelProdAliquota");
  p.caption = QStringLiteral("Relatório Produtos por Aliquota");
  p.tituloMensagens = p.caption;
  p.semPeriodo = true;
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
    auto* c = new QCheckBox(QString::fromUtf8(texto), frame);
    c->setObjectName(QString::fromLatin1(nome));
    v->addWidget(c);
    return c;
  };
  CBox_OrdAlf = caixa("CBox_OrdAlf", "Ordernar por Ordem Alfabética");
  CBox_OrdDep = caixa("CBox_OrdDep", "Ordem por Departamento");
  CBox_Aliquota = caixa("CBox_Aliquota", "Ordem por Alíquota");
  corpo->addWidget(frame);
  PoeBotoes();
  cmdOK = cmdImprime;
  cmdOK->setObjectName(QStringLiteral("cmdOK"));
  cmdOK->setText(QStringLiteral("Continua >>>"));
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
  if (!adoRSRelatorio.isOpen() || adoRSRelatorio.Eof()) {
    eof = true;
    return;
  }
  field(QStringLiteral("fldCodProd")) = adoRSRelatorio.value(QStringLiteral("prod_codigo"));
  field(QStringLiteral("fldDep")) = adoRSRelatorio.value(QStringLiteral("dep_descr"));
  field(QStringLiteral("fldDescricao")) = adoRSRelatorio.value(QStringLiteral("prod_descr"));
  field(QStringLiteral("fldPreCusto")) = dinheiroRelCadastro(adoRSRelatorio.value(QStringLiteral("prod_precompra")));
  field(QStringLiteral("fldPreVenda")) = dinheiroRelCadastro(adoRSRelatorio.value(QStringLiteral("pre_valor")));
  field(QStringLiteral("fldComissao")) = dinheiroRelCadastro(adoRSRelatorio.value(QStringLiteral("prod_comissao")));
  adoRSRelatorio.MoveNext();
  eof = false;
}

// ---------------------------------------------------------------- frmRelProdutosComissionados

namespace {

JanelaRelatorio::Perfil perfilComissionados() {
  JanelaRelatorio::Perfil p;
  p.nome = QStringLiteral("frmRelProdutosComissionados");
  p.caption = QStringLiteral("Relatório Produtos Comissionados");
  p.tituloMensagens = QStringLiteral("Relatório");
  p.semPeriodo = true;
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
    auto* c = new QCheckBox(QString::fromUtf8(texto), this);
    c->setObjectName(QString::fromLatin1(nome));
    c->setStyleSheet(QStringLiteral("font-weight: bold; color: rgb(0, 0, 255);"));
    corpo->addWidget(c);
    return c;
  };
  CBox_OrdAlf = caixa("CBox_OrdAlf", "Ordenar por ordem Alfabética de Produtos");
  CBox_Dep = caixa("CBox_Dep", "Ordenar por Departamento");
  PoeBotoes();
  cmdOK = cmdImprime;
  cmdOK->setObjectName(QStringLiteral("cmdOK"));
  cmdOK->setText(QStringLiteral("Continua >>>"));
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
  Formularios::Registra(QStringLiteral("frmRelProdAliquota"), &criaRelCadastro<frmRelProdAliquota>);
  Formularios::Registra(QStringLiteral("frmRelProdutosComissionados"), &criaRelCadastro<frmRelProdutosComissionados>);
}

}  // namespace RelatoriosCadastros
