#include "reports/abc/JanelasAbc.h"

#include "reports/ListaVendedores.h"
#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "common/shell/Formularios.h"
#include "platform/db/Recordset.h"
#include "platform/ui/App.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Screen.h"
#include "platform/widgets/CaixaData.h"
#include "platform/widgets/CaixaNumero.h"
#include "platform/widgets/KitJanela.h"
#include "reports/abc/acrCurvaABC.h"
#include "reports/sales/JanelasVendas.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace FuncoesDiv;

namespace {

JanelaRelatorio::Perfil perfilAbc(const char* nome, const char* caption, const char* titulo, bool opcoes) {
  JanelaRelatorio::Perfil p;
  p.nome = QString::fromLatin1(nome);
  p.caption = QString::fromUtf8(caption);
  p.tituloMensagens = QString::fromUtf8(titulo);
  p.semPeriodo = true;  // the window's own frame and checks
  p.desativaLimpa = true;
  if (opcoes)
    p.opcoes = {{QStringLiteral("optMaior"), QStringLiteral("1")},
                {QStringLiteral("optMenor"), QStringLiteral("0")},
                {QStringLiteral("optIgual"), QStringLiteral("0")}};
  return p;
}

}  // namespace

// ---------------------------------------------------------------- base

JanelaAbc::JanelaAbc(Perfil perfil, bool anterior, bool corte) : JanelaRelatorio(std::move(perfil)) {
  cmdImprime->setText(QStringLiteral("Continua >>>"));
  // The period frame: the previous period's row over the current one's.
  auto* g = static_cast<QGridLayout*>(fraPeriodo->layout());
  QList<QWidget*> atual;
  while (g->count() > 0) {
    QLayoutItem* it = g->takeAt(0);
    if (it->widget()) atual << it->widget();
    delete it;
  }
  int linha = 0;
  if (anterior) {
    tdbPerIni = new CaixaData(fraPeriodo);
    tdbPerIni->setObjectName(QStringLiteral("tdbPerIni"));
    tdbPerFin = new CaixaData(fraPeriodo);
    tdbPerFin->setObjectName(QStringLiteral("tdbPerFin"));
    // Named in a refused date as the rows call them (four boxes share "Inicial:"/"Final:").
    tdbPerIni->setRotulo(QStringLiteral("Mês Anterior Inicial"));
    tdbPerFin->setRotulo(QStringLiteral("Mês Anterior Final"));
    g->addWidget(widgets::Rotulo("Label3", QStringLiteral("Mês Anterior:"), fraPeriodo), 0, 0);
    g->addWidget(widgets::Rotulo("Label4", QStringLiteral("Inicial:"), fraPeriodo), 0, 1);
    g->addWidget(tdbPerIni, 0, 2);
    g->addWidget(widgets::Rotulo("Label5", QStringLiteral("Final:"), fraPeriodo), 0, 3);
    g->addWidget(tdbPerFin, 0, 4);
    g->addWidget(widgets::Rotulo("Label6", QStringLiteral("Mês Atual:"), fraPeriodo), 1, 0);
    linha = 1;
  }
  for (int i = 0; i < atual.size(); ++i) g->addWidget(atual[i], linha, i + 1);
  fraPeriodo->setVisible(true);
  if (corte) {
    tdbCorte = new CaixaNumero(this, QStringLiteral("####0"));
    tdbCorte->setObjectName(QStringLiteral("tdbCorte"));
    tdbCorte->setMaximo(99999);
    tdbCorte->setNegativos(false);
    Frame2 = new QGroupBox(this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    auto* h = new QHBoxLayout(Frame2);
    optMaior = widgets::Opcao("optMaior", QStringLiteral("Maior que"), Frame2);
    optMenor = widgets::Opcao("optMenor", QStringLiteral("Menor que"), Frame2);
    optIgual = widgets::Opcao("optIgual", QStringLiteral("Igual a"), Frame2);
    optMaior->setChecked(true);
    h->addWidget(optMaior);
    h->addWidget(optMenor);
    h->addWidget(optIgual);
  }
}

void JanelaAbc::PoeCorte() {
  if (tdbCorte) {
    auto* linha = new QHBoxLayout;
    linha->addWidget(widgets::Rotulo("Label7", QStringLiteral("Parâm. Corte"), this));
    linha->addWidget(tdbCorte);
    linha->addWidget(Frame2);
    corpo->addLayout(linha);
  }
  PoeBotoes();
}

QString JanelaAbc::Corte() const { return tdbCorte ? QString::number(ValorCorte(), 'g', 15) : QStringLiteral("0"); }

double JanelaAbc::ValorCorte() const { return tdbCorte ? tdbCorte->valor().value_or(0) : 0; }

CurvaAbc::Comparacao JanelaAbc::Comparacao() const {
  if (optMaior && optMaior->isChecked()) return CurvaAbc::Comparacao::Maior;
  if (optMenor && optMenor->isChecked()) return CurvaAbc::Comparacao::Menor;
  if (optIgual && optIgual->isChecked()) return CurvaAbc::Comparacao::Igual;
  return CurvaAbc::Comparacao::Nenhuma;
}

bool JanelaAbc::Consiste() {
  const auto ini = tdbPeriodoIni->data(), fin = tdbPeriodoFin->data();
  QWidget* primeiro = tdbPerIni ? static_cast<QWidget*>(tdbPerIni) : tdbPeriodoIni;
  if (!ini || !fin || (tdbPerIni && (!tdbPerIni->data() || !tdbPerFin->data()))) {
    Recusa(QStringLiteral("Favor preencher todas as datas."), primeiro);
    return false;
  }
  if (tdbPerIni && *tdbPerFin->data() < *tdbPerIni->data()) {
    Recusa(QStringLiteral("Período final não pode ser menor que o inicial."), tdbPerIni);
    return false;
  }
  if (*fin < *ini) {
    Recusa(QStringLiteral("Período final não pode ser menor que o inicial."), tdbPeriodoIni);
    return false;
  }
  return true;
}

CurvaAbc::Passe JanelaAbc::PasseAbc(bool anterior) const {
  CurvaAbc::Passe p;
  p.anterior = anterior;
  p.ini = anterior ? tdbPerIni->text() : tdbPeriodoIni->text();
  p.fin = anterior ? tdbPerFin->text() : tdbPeriodoFin->text();
  p.comparacao = Comparacao();
  p.corte = ValorCorte();
  return p;
}

void JanelaAbc::Interrompe() {
  Progresso(101);
  MensagemStatus(QString());
}

void JanelaAbc::Previa(report::Report& desenho) {
  Progresso(101);
  MensagemStatus(QString());
  if (adoRSRelatorio.Eof() && adoRSRelatorio.Bof()) {
    ui::MsgBox(QStringLiteral("Registros não encontrados para estes parâmetros!"), 64, ui::App::EXEName());
    return;
  }
  if (auto* d = dynamic_cast<DesenhoAbc*>(&desenho)) d->setJanela(this);
  Mostra(desenho);
  MensagemStatus(QString());
}

// ---------------------------------------------------------------- the general curve

frmvenRelAbcGeral::frmvenRelAbcGeral()
    : JanelaAbc(perfilAbc("frmvenRelAbcGeral", "Curva ABC de Rezeza - Geral", "Curva ABC - Geral", true), true, true) {
  PoeCorte();
  Carrega();
}

void frmvenRelAbcGeral::Executa() {
  // One bar over both periods' two steps (documents, groups) and the report's run, whose start
  // reads the period's whole total (the seller's totals in the curve by seller) once more.
  EtapasProgresso etapas({30, 10, 30, 10, 20});
  MensagemStatus(QStringLiteral("Aguarde ... Selecionando registros."));
  ui::screen().setMousePointer(ui::vbHourglass);
  if (!CurvaAbc::Classifica(PasseAbc(false)) || !CurvaAbc::Classifica(PasseAbc(true))) return Interrompe();
  strSql = "select * from" + NomeTabela("spool_curvabc_mes") + "where estacao = ? order by id";
  if (!abretabela(adoRSRelatorio, strSql, cnnBanco, 0, {Sessao::EstacaoRelatorio()})) return Interrompe();
  Previa(acrCurvaABCGeral::instancia());
}

// ---------------------------------------------------------------- by seller

frmvenRelAbcGeralVend::frmvenRelAbcGeralVend()
    : JanelaAbc(perfilAbc("frmvenRelAbcGeralVend", "Curva ABC de Rezeza por Vendedor", "Curva ABC por Vendedor", true),
                true, true) {
  fraVendedor = new QGroupBox(QStringLiteral("Vendedor"), this);
  fraVendedor->setObjectName(QStringLiteral("fraVendedor"));
  auto* v = new QVBoxLayout(fraVendedor);
  cmbVendedor = new QComboBox(fraVendedor);
  cmbVendedor->setObjectName(QStringLiteral("cmbVendedor"));
  cmbVendedor->setToolTip(QStringLiteral("selecione um vendedor ou todos"));
  cmbVendedor->setEditable(false);
  v->addWidget(cmbVendedor);
  corpo->addWidget(fraVendedor);
  PoeCorte();
  Encadeia(cmbVendedor, tdbCorte);
  Carrega();
}

bool frmvenRelAbcGeralVend::PreencheListas() { return RelatoriosVendas::PreencheVendedores(*cmbVendedor); }

bool frmvenRelAbcGeralVend::Consiste() {
  if (!JanelaAbc::Consiste()) return false;
  if (cmbVendedor->currentIndex() < 0) {
    Recusa(QStringLiteral("Favor selecionar o Vendedor."), cmbVendedor);
    return false;
  }
  return true;
}

void frmvenRelAbcGeralVend::Executa() {
  EtapasProgresso etapas({30, 10, 30, 10, 20});
  MensagemStatus(QStringLiteral("Aguarde ... Selecionando registros."));
  ui::screen().setMousePointer(ui::vbHourglass);
  const int vendedor = cmbVendedor->currentData().toInt();
  for (bool anterior : {false, true}) {
    CurvaAbc::Passe p = PasseAbc(anterior);
    p.porVendedor = true;
    if (vendedor != 0) p.vendedor = vendedor;
    if (!CurvaAbc::Classifica(p)) return Interrompe();
  }
  strSql = "select * from" + NomeTabela("spool_curvabc_mes") + "where estacao = ? order by vend, id";
  if (!abretabela(adoRSRelatorio, strSql, cnnBanco, 0, {Sessao::EstacaoRelatorio()})) return Interrompe();
  Previa(acrCurvaABCGeralVend::instancia());
}

// ---------------------------------------------------------------- one period

frmvenRelAbcMes::frmvenRelAbcMes()
    : JanelaAbc(perfilAbc("frmvenRelAbcMes", "Curva ABC de vendas do mês", "Curva ABC do Mês", true), false, true) {
  PoeCorte();
  Carrega();
}

void frmvenRelAbcMes::Executa() {
  EtapasProgresso etapas({70, 20, 10});
  MensagemStatus(QStringLiteral("Aguarde ... Selecionando registros."));
  ui::screen().setMousePointer(ui::vbHourglass);
  CurvaAbc::Passe p = PasseAbc(false);
  p.vendNosRamos = false;
  if (!CurvaAbc::Classifica(p)) return Interrompe();
  strSql = "select * from" + NomeTabela("spool_curvabc_mes") + "where estacao = ? order by id";
  if (!abretabela(adoRSRelatorio, strSql, cnnBanco, 0, {Sessao::EstacaoRelatorio()})) return Interrompe();
  Previa(acrCurvaABCMes::instancia());
}

// ---------------------------------------------------------------- products

frmvenRelAbcGeralProd::frmvenRelAbcGeralProd()
    : JanelaAbc(perfilAbc("frmvenRelAbcGeralProd", "Curva ABC de Rezeza por Produto", "Curva ABC - Produto", false), true,
                false) {
  PoeCorte();
  Carrega();
}

void frmvenRelAbcGeralProd::Executa() {
  EtapasProgresso etapas({50, 30, 20});
  ui::screen().setMousePointer(ui::vbHourglass);
  MensagemStatus(QStringLiteral("Aguarde ... Gerando arquivo temporário."));
  if (!CurvaAbc::CurvaProdutos(tdbPerIni->text(), tdbPerFin->text(), tdbPeriodoIni->text(), tdbPeriodoFin->text()))
    return Interrompe();
  strSql = "select * from" + NomeTabela("spool_curvabc_produto") + "where estacao = ? order by atual_class";
  if (!abretabela(adoRSRelatorio, strSql, cnnBanco, 1, {Sessao::EstacaoRelatorio()})) return Interrompe();
  Previa(acrCurvaABCGeralProd::instancia());
}

namespace RelatoriosAbc {

void RegistraFormularios() {
  Formularios::Registra(QStringLiteral("frmvenRelAbcGeral"), &Formularios::CriaSeAceita<frmvenRelAbcGeral>);
  Formularios::Registra(QStringLiteral("frmvenRelAbcGeralVend"), &Formularios::CriaSeAceita<frmvenRelAbcGeralVend>);
  Formularios::Registra(QStringLiteral("frmvenRelAbcMes"), &Formularios::CriaSeAceita<frmvenRelAbcMes>);
  Formularios::Registra(QStringLiteral("frmvenRelAbcGeralProd"), &Formularios::CriaSeAceita<frmvenRelAbcGeralProd>);
}

}  // namespace RelatoriosAbc
