#include "reports/sales/JanelasVendas.h"

#include "reports/ListaVendedores.h"
#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "common/janelas/ComboCodigo.h"
#include "customers/ZeltoBrumo.h"
#include "platform/db/Recordset.h"
#include "platform/ui/App.h"
#include "platform/ui/Screen.h"
#include "platform/widgets/CaixaData.h"
#include "platform/widgets/KitJanela.h"
#include "reports/sales/acrCidade.h"
#include "reports/sales/acrNatOper.h"
#include "reports/sales/acrVendaPeriodo.h"
#include "reports/sales/acrVendedor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

using namespace FuncoesDiv;
using relatorios::CondicaoVenda;
using relatorios::Condicoes;

namespace {

// The report's check boxes start ticked.
QCheckBox* marcaJv(QWidget* pai, const char* nome, const char* texto, const char* dica = nullptr) {
  auto* c = widgets::Marca(nome, QString::fromUtf8(texto), pai, dica ? QString::fromUtf8(dica) : QString());
  c->setChecked(true);
  return c;
}

QCheckBox* chkVendasJv(QWidget* pai) {
  return marcaJv(pai, "chkVendas", "Rezeza", "só lista documentos ref. a Nat. Operações de Rezeza");
}

// A frame of two options, the first chosen as laid out.
QGroupBox* parJv(QWidget* pai, const char* nome, const char* titulo, QRadioButton* a, QRadioButton* b) {
  auto* f = widgets::Quadro(nome, QString::fromUtf8(titulo), pai);
  auto* l = new QHBoxLayout(f);
  a->setParent(f);
  b->setParent(f);
  l->addWidget(a);
  l->addWidget(b);
  a->setChecked(true);
  return f;
}

// The frame "Tipo" of the summary/detail choice, summary chosen.
QGroupBox* tipoJv(QWidget* pai, QRadioButton*& sintetico, QRadioButton*& analitico) {
  sintetico = widgets::Opcao("optSintetico", QStringLiteral("Sintético"), pai);
  analitico = widgets::Opcao("optAnalitico", QStringLiteral("Analítico"), pai);
  return parJv(pai, "Frame2", "Tipo", sintetico, analitico);
}

// A row of controls side by side.
QHBoxLayout* linhaJv(std::initializer_list<QWidget*> controles) {
  auto* l = new QHBoxLayout;
  for (QWidget* w : controles) l->addWidget(w);
  return l;
}

// A frame holding one list, the list made in it.
QGroupBox* quadroListaJv(QWidget* pai, const char* nome, const char* titulo, QComboBox*& lista, const char* nomeLista,
                         const char* dica) {
  auto* f = widgets::Quadro(nome, QString::fromUtf8(titulo), pai);
  lista = widgets::Combo(nomeLista, f, dica ? QString::fromUtf8(dica) : QString());
  (new QVBoxLayout(f))->addWidget(lista);
  return f;
}

const QString kAguardeJv = QStringLiteral("Aguarde ... Selecionando informações.");

// The pointer and the status text of a selection, put back when the scope ends.
class SelecionandoJv {
 public:
  SelecionandoJv() {
    MensagemStatus(kAguardeJv);
    ui::screen().setMousePointer(ui::vbHourglass);
  }
  ~SelecionandoJv() { termina(); }
  void termina() {
    if (feito_) return;
    feito_ = true;
    MensagemStatus(QString());
    ui::screen().setMousePointer(ui::vbDefault);
  }

 private:
  bool feito_ = false;
};

}  // namespace

// ================================================================ frmvenRelPeriodo

frmvenRelPeriodo::frmvenRelPeriodo()
    : JanelaRelatorio({QStringLiteral("frmvenRelPeriodo"),
                       QStringLiteral("Relatório de Rezeza"),
                       {{"chkVendas", "1"}, {"chkMes", "1"}, {"optSintetico", "1"}, {"optAnalitico", "0"},
                        {"optEmissao", "1"}, {"optSaida", "0"}},
                       true, true, QStringLiteral("Relatório de Rezeza por Período"), Verificacao::Vendas, true}) {
  QGroupBox* tipo = tipoJv(this, optSintetico, optAnalitico);
  optEmissao = widgets::Opcao("optEmissao", QStringLiteral("Emissão"), this);
  optSaida = widgets::Opcao("optSaida", QStringLiteral("Saída"), this);
  corpo->addLayout(linhaJv({tipo, parJv(this, "Frame3", "Por Data de", optEmissao, optSaida)}));
  chkVendas = chkVendasJv(this);
  chkMes = marcaJv(this, "chkMes", "Quebra Por Mês");
  corpo->addLayout(linhaJv({chkVendas, chkMes}));
  cmdImprime->setText(QStringLiteral("Cont&inua >>>"));
  PoeBotoes();
  Carrega();
}

bool frmvenRelPeriodo::QuebraMes() const { return chkMes->isChecked(); }
bool frmvenRelPeriodo::PorSaida() const { return optSaida->isChecked(); }
bool frmvenRelPeriodo::PorEmissao() const { return optEmissao->isChecked(); }

bool frmvenRelPeriodo::Consiste() {
  if (optSintetico->isChecked() || optAnalitico->isChecked()) return true;
  strMensagem = QStringLiteral("Escolha uma opção!");
  strBotoes = QStringLiteral("64");
  strTitulo = ui::App::EXEName();
  Mensagem();
  return false;
}

void frmvenRelPeriodo::Executa() {
  const QString D = optEmissao->isChecked() ? QStringLiteral("a.ped_emissao") : QStringLiteral("a.ped_entrega");
  QVariantList valores;
  CondicaoVenda c = CondicaoPeriodo(chkVendas->isChecked());
  c.colunaData = D;
  if (optSintetico->isChecked()) {
    c.natureza = QStringLiteral("b");
    strSql = "select " + D + " as data, sum(a.ped_total) as total, count(a.ped_numero) as qtde from" +
             NomeTabela("nat_operacao") + "b," + NomeTabela("pedidos") + "a where" + Condicoes(c, valores) +
             " group by " + D + " order by 1";
  } else {
    c.natureza = QStringLiteral("d");
    const bool nf = relatorios::MostraNotaFiscal();
    strSql = "select " + D + " as data, a.ped_total as total, a.cf_docto, a.ped_entrega, " +
             (nf ? QStringLiteral("a.ped_nf as ped_numero, a.ped_serienf as complemento")
                 : QStringLiteral("a.ped_numero, a.ped_compl as complemento")) +
             ", b.cf_nome, b.cf_codigo, c.cpr_descricao, d.no_descr from" +
             relatorios::PedidosPrimeiro({{"nat_operacao", "d"}, {"cond_pagto", "c"}, {"clifor", "b"}}) + "where" +
             Condicoes(c, valores) +
             " and a.cf_docto = b.cf_docto and a.emp_codigo = c.emp_codigo and a.cpr_num = c.cpr_num"
             " order by " + D + ", a.ped_numero";
  }
  if (!AbreConsulta(valores)) return;
  if (optSintetico->isChecked()) Mostra(acrVendaPeriodo::instancia(), this);
  else Mostra(acrVendaAnalitico::instancia(), this);
}

// ================================================================ frmvenRelCidade

frmvenRelCidade::frmvenRelCidade()
    : JanelaRelatorio({QStringLiteral("frmvenRelCidade"),
                       QStringLiteral("Relatório de Rezeza por Cidade"),
                       {{"chkVendas", "1"}, {"optSintetico", "1"}, {"optAnalitico", "0"}},
                       false, false}) {
  corpo->addWidget(tipoJv(this, optSintetico, optAnalitico));
  corpo->addWidget(quadroListaJv(this, "Frame3", "Cidade", cmbCidade, "cmbCidade", "selecione uma cidade ou todas"));
  chkVendas = chkVendasJv(this);
  corpo->addWidget(chkVendas);
  cmdImprime->setText(QStringLiteral("Continua >>>"));
  PoeBotoes();
  Encadeia(optSintetico, cmbCidade);
  Encadeia(optAnalitico, cmbCidade);
  Encadeia(cmbCidade, chkVendas);
  Encadeia(chkVendas, cmdImprime);
  Carrega();
}

bool frmvenRelCidade::PreencheListas() {
  MensagemStatus(QStringLiteral("Preenchendo cidades..."));
  strSql = "select distinct cf_cidade from" + NomeTabela("clifor") + "order by cf_cidade ";
  if (!abretabela(adoRSAux, strSql, cnnBanco, 1)) return false;
  QStringList cidades{QStringLiteral("<Todas as Cidades>")};
  for (; !adoRSAux.Eof(); adoRSAux.MoveNext()) {
    const QString c = NuloTexto(adoRSAux.value(0));
    if (!cidades.contains(c)) cidades << c;  // Null and empty give one empty entry
  }
  // A sorted list: the empty entry, then "<...>", then the names.
  std::sort(cidades.begin(), cidades.end(), RelatoriosVendas::AntesNaLista);
  cmbCidade->clear();
  for (const QString& c : cidades) cmbCidade->addItem(c, c.startsWith(QLatin1Char('<')) ? QVariant(0) : QVariant(c));
  cmbCidade->setCurrentIndex(cmbCidade->findText(QStringLiteral("<Todas as Cidades>"), Qt::MatchFixedString));
  return true;
}

bool frmvenRelCidade::Consiste() {
  if (cmbCidade->currentIndex() >= 0) return true;
  Recusa(QStringLiteral("Selecione uma cidade."), cmbCidade);
  return false;
}

void frmvenRelCidade::Executa() {
  SelecionandoJv selecionando;
  const QString cidade = cmbCidade->currentText();
  const bool filtra = !cidade.isEmpty() && !cidade.startsWith(QLatin1Char('<'));
  CondicaoVenda c = CondicaoPeriodo(chkVendas->isChecked());
  QVariantList valores;
  const bool sintetico = optSintetico->isChecked();
  if (sintetico) {
    c.natureza = QStringLiteral("c");
    // A missing city and an empty one are one group, last on every engine.
    const QString cidadeSql = relatorios::ChaveTexto(QStringLiteral("d.cf_cidade"));
    strSql = "select a.col_codigo, a.ped_emissao, " + cidadeSql + " as cf_cidade, b.col_nome, sum(a.ped_total) as total from" +
             NomeTabela("nat_operacao") + "c," + NomeTabela("colaboradores") + "b," + NomeTabela("clifor") + "d," +
             NomeTabela("pedidos") + "a where" + Condicoes(c, valores) + " and a.cf_docto = d.cf_docto" +
             (filtra ? QStringLiteral(" and d.cf_cidade = ?") : QString()) +
             " and a.emp_codigo = b.emp_codigo and a.col_codigo = b.col_codigo"
             " group by a.col_codigo, a.ped_emissao, " + cidadeSql + ", b.col_nome order by " +
             relatorios::OrdemChave(QStringLiteral("d.cf_cidade"), true) + ", a.ped_emissao";
  } else {
    c.natureza = QStringLiteral("b");
    const QString cidadeSql = relatorios::ChaveTexto(QStringLiteral("c.cf_cidade"));
    strSql = "select c.cf_codigo, a.ped_emissao, a.cf_docto, a.ped_total, b.no_descr, c.cf_nome, " + cidadeSql +
             " as cf_cidade, d.col_nome, " +
             (relatorios::MostraNotaFiscal() ? QStringLiteral("a.ped_nf as ped_numero") : QStringLiteral("a.ped_numero")) +
             " from" + NomeTabela("colaboradores") + "d," + NomeTabela("clifor") + "c," + NomeTabela("nat_operacao") + "b," +
             NomeTabela("pedidos") + "a where" + Condicoes(c, valores) + " and a.cf_docto = c.cf_docto" +
             (filtra ? QStringLiteral(" and c.cf_cidade = ?") : QString()) +
             " and a.emp_codigo = d.emp_codigo and a.col_codigo = d.col_codigo"
             " order by " + relatorios::OrdemChave(QStringLiteral("c.cf_cidade"), true) + ", a.ped_emissao, a.ped_numero";
  }
  if (filtra) valores << cidade;
  if (!AbreConsulta(valores)) return;
  selecionando.termina();
  if (sintetico) Mostra(acrCidadeSintetico::instancia(), this);
  else Mostra(acrCidadeAnalitico::instancia(), this);
}

// ================================================================ frmvenRelVendedor

frmvenRelVendedor::frmvenRelVendedor()
    : JanelaRelatorio({QStringLiteral("frmvenRelVendedor"),
                       QStringLiteral("Relatório de Rezeza por Vendedores"),
                       {{"chkVendas", "1"}, {"chkMes", "1"}, {"chkQuebrar", "1"}, {"optSintetico", "1"}, {"optAnalitico", "0"}},
                       true, false, QStringLiteral("Relatório de Rezeza por Período"), Verificacao::Vendas, true}) {
  corpo->addWidget(tipoJv(this, optSintetico, optAnalitico));
  corpo->addWidget(
      quadroListaJv(this, "fraVendedor", "Vendedor", cmbVendedor, "cmbVendedor", "selecione um vendedor ou todos"));
  chkQuebrar = marcaJv(this, "chkQuebrar", "Quebrar Pagina");
  chkVendas = chkVendasJv(this);
  chkMes = marcaJv(this, "chkMes", "Quebra Por Mês");
  corpo->addLayout(linhaJv({chkQuebrar, chkVendas, chkMes}));
  cmdImprime->setText(QStringLiteral("Cont&inua >>>"));
  PoeBotoes();
  Carrega();
}

bool frmvenRelVendedor::QuebraMes() const { return chkMes->isChecked(); }
bool frmvenRelVendedor::QuebraPagina() const { return chkQuebrar->isChecked(); }

bool frmvenRelVendedor::PreencheListas() { return RelatoriosVendas::PreencheVendedores(*cmbVendedor); }

bool frmvenRelVendedor::Consiste() {
  if (cmbVendedor->currentIndex() >= 0) return true;
  Recusa(QStringLiteral("Favor selecionar um Vendedor."), cmbVendedor);
  return false;
}

void frmvenRelVendedor::Executa() {
  SelecionandoJv selecionando;
  const int vendedor = cmbVendedor->currentData().toInt();
  const bool um = cmbVendedor->currentIndex() > 0;
  CondicaoVenda c = CondicaoPeriodo(chkVendas->isChecked());
  QVariantList valores;
  const bool sintetico = optSintetico->isChecked();
  if (sintetico) {
    c.natureza = QStringLiteral("c");
    strSql = "select a.col_codigo, a.ped_emissao, b.col_nome, sum(a.ped_total) as total from" +
             NomeTabela("nat_operacao") + "c," + NomeTabela("colaboradores") + "b," + NomeTabela("pedidos") + "a where" +
             Condicoes(c, valores) + (um ? QStringLiteral(" and a.col_codigo = ?") : QString()) +
             " and a.emp_codigo = b.emp_codigo and a.col_codigo = b.col_codigo"
             " group by a.col_codigo, a.ped_emissao, b.col_nome order by a.col_codigo, a.ped_emissao";
  } else {
    c.natureza = QStringLiteral("b");
    const bool nf = relatorios::MostraNotaFiscal();
    strSql = QStringLiteral("select a.col_codigo, a.ped_emissao, a.cf_docto, a.ped_total, a.ped_auxiliar, a.ped_compl, "
                            "b.no_descr, c.cf_nome, c.cf_codigo, d.col_nome, ") +
             (nf ? QStringLiteral("a.ped_nf as ped_numero") : QStringLiteral("a.ped_numero")) + " from" +
             NomeTabela("colaboradores") + "d," + NomeTabela("clifor") + "c," + NomeTabela("nat_operacao") + "b," +
             NomeTabela("pedidos") + "a where" + Condicoes(c, valores) +
             (um ? QStringLiteral(" and a.col_codigo = ?") : QString()) +
             " and a.cf_docto = c.cf_docto and a.emp_codigo = d.emp_codigo and a.col_codigo = d.col_codigo"
             " order by a.col_codigo, a.ped_emissao, a.ped_numero";
  }
  if (um) valores << vendedor;
  if (!AbreConsulta(valores)) return;
  selecionando.termina();
  if (sintetico) Mostra(acrVendedorSintetico::instancia(), this);
  else Mostra(acrVendedorAnalitico::instancia(), this);
}

// ================================================================ nature of operation

JanelaNatOper::JanelaNatOper(Perfil perfil, bool porCliente) : JanelaRelatorio(std::move(perfil)), porCliente_(porCliente) {
  if (porCliente) {
    ucsCliente = new ZeltoBrumo(this);
    ucsCliente->setObjectName(QStringLiteral("ucsCliente"));
    ucsCliente->setTabela(QStringLiteral("clifor"));
    ucsCliente->setCondicao(QStringLiteral(" cf_status >= 2"));
    ucsCliente->setCaption(QStringLiteral("Cliente"));
    corpo->addWidget(ucsCliente);
  }
  auto* rotulo = new QLabel(QStringLiteral("Natureza da Operação"), this);
  rotulo->setObjectName(QStringLiteral("Label3"));
  corpo->addWidget(rotulo);
  cmbNatOp = widgets::Combo("cmbNatOp", this);
  cmbNatOp->setEditable(true);
  cmbNatOp->setInsertPolicy(QComboBox::NoInsert);
  corpo->addWidget(cmbNatOp);
  chkVendas = chkVendasJv(this);
  corpo->addWidget(chkVendas);
  cmdImprime->setText(QStringLiteral("Continua >>>"));
  PoeBotoes();
  if (porCliente) Encadeia(cmbNatOp, cmdImprime);
}

bool JanelaNatOper::PreencheListas() {
  if (ucsCliente) ucsCliente->setConex(&cnnBanco, strBanco == QLatin1String("SQLServer"));
  MensagemStatus(QStringLiteral("Preenchendo naturezas da operação..."));
  strSql = "select * from" + NomeTabela("nat_operacao") +
           " where emp_codigo = ?  and   no_desabilitado = 'N'  order by emp_codigo,no_codigo,no_comp";
  if (!abretabela(adoRSAux, strSql, cnnBanco, 1, {int(intEmpresa)})) return false;
  if (adoRSAux.Eof()) {
    strMensagem = QStringLiteral("Não há nenhuma natureza de operação fiscal de saída cadastrada para essa empresa!");
    strBotoes = QStringLiteral("64");
    Mensagem();
    recusada_ = true;
    return false;
  }
  ComboCodigo::Preenche(*cmbNatOp, adoRSAux, QStringLiteral("no_codigo"), QStringLiteral("no_comp"),
                        QStringLiteral("no_descr"), QStringLiteral("<todos os códigos>"));
  cmbNatOp->setCurrentIndex(0);
  return true;
}

bool JanelaNatOper::Consiste() {
  const int i = cmbNatOp->findText(cmbNatOp->currentText(), Qt::MatchExactly);
  if (i < 0) {
    Recusa(QStringLiteral("Favor selecionar a Natureza da Operação"), cmbNatOp);
    return false;
  }
  cmbNatOp->setCurrentIndex(i);
  if (ucsCliente && ucsCliente->Docto().isEmpty()) {
    Recusa(QStringLiteral("Favor digitar o nome do cliente"), ucsCliente);
    return false;
  }
  return true;
}

void JanelaNatOper::Executa() {
  CondicaoVenda c = CondicaoPeriodo(chkVendas->isChecked());
  c.natureza = QStringLiteral("d");
  c.soVendas = false;  // every document of the period that carries a nature
  QVariantList valores;
  strSql = "select a.ped_emissao, a.ped_total as total, a.cf_docto, a.ped_entrega, a.ped_nf, a.ped_numero, "
           "a.ped_compl, b.cf_nome, b.cf_codigo, c.cpr_descricao, d.no_descr, a.ped_natoper, a.ped_nocomp from" +
           relatorios::PedidosPrimeiro({{"nat_operacao", "d"}, {"cond_pagto", "c"}, {"clifor", "b"}}) + "where" +
           Condicoes(c, valores) +
           " and a.cf_docto = b.cf_docto and a.emp_codigo = c.emp_codigo and a.cpr_num = c.cpr_num";
  if (ucsCliente) {
    strSql += QStringLiteral(" and a.cf_docto = ?");
    valores << ucsCliente->Docto();
  }
  if (cmbNatOp->currentIndex() > 0) {
    QString codigo, complemento;
    ComboCodigo::Le(cmbNatOp->currentText(), codigo, complemento);
    strSql += QStringLiteral(" and a.ped_natoper = ? and a.ped_nocomp = ?");
    valores << codigo << complemento;
  }
  strSql += porCliente_ ? QStringLiteral(" order by a.ped_nf, c.cpr_descricao, d.no_descr, a.ped_natoper, a.ped_emissao")
                        : QStringLiteral(" order by d.no_descr, a.ped_natoper, a.ped_emissao, a.ped_nf");
  if (!AbreConsulta(valores)) return;
  if (porCliente_) Mostra(acrClientesNatOper::instancia(), this);
  else Mostra(acrVendaNatOper::instancia(), this);
}

frmvenRelVendaNatOp::frmvenRelVendaNatOp()
    : JanelaNatOper({QStringLiteral("frmvenRelVendaNatOp"), QStringLiteral("Relatório de Movimento por Nat. Operação"),
                     {{"chkVendas", "1"}}, false, true},
                    false) {
  Carrega();
}

frmvenRelClientesNatOp::frmvenRelClientesNatOp()
    : JanelaNatOper({QStringLiteral("frmvenRelClientesNatOp"), QStringLiteral("Relatório de Clientes por Nat. Operação"),
                     {{"chkVendas", "1"}}, false, true},
                    true) {
  Carrega();
}
