#include "fiscal/frmParametrosECF.h"

#include "common/FuncoesDiv.h"
#include "common/ParamChaves.h"
#include "common/Sessao.h"
#include "common/shell/Janelas.h"
#include "common/shell/ProtocoloBotoes.h"
#include "fiscal/LacoEcf.h"
#include "fiscal/LeitoresEcf.h"
#include "fiscal/ParametrosEcf.h"
#include "platform/ecf/DriverFactory.h"
#include "platform/ecf/Ecf32m.h"
#include "platform/ui/Messages.h"
#include "platform/widgets/Abas.h"
#include "platform/widgets/ListGrid.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QVBoxLayout>

using namespace FuncoesDiv;

namespace {

widgets::LayoutGrade colunasParamEcf() {
  widgets::LayoutGrade l;
  auto coluna = [](const char* campo, const QString& titulo, int largura, bool travada) {
    widgets::ColunaGrade c;
    c.campo = QString::fromLatin1(campo);
    c.titulo = titulo;
    c.largura = largura;
    c.travada = travada;
    return c;
  };
  l.colunas = {coluna("par_tabela", QStringLiteral("Tabela"), 50, true),
               coluna("par_posicao", QStringLiteral("Posicao"), 55, true),
               coluna("par_coment", QStringLiteral("Comentário"), 330, true),
               coluna("par_descricao", QStringLiteral("Conteúdo"), 200, false),
               coluna("par_estacao", QStringLiteral("Estação"), 100, true)};
  l.colunas[3].tamanhoMaximo = 255;
  return l;
}

widgets::ListGrid* gradeParamEcf(QWidget* pai, const char* nome) {
  auto* g = new widgets::ListGrid(pai);
  g->setObjectName(QString::fromLatin1(nome));
  g->setLayoutGrade(colunasParamEcf());
  g->setMantemColunas(true);
  g->setPermiteAlterar(true);
  g->setPermiteIncluir(false);
  g->setPermiteExcluir(false);
  g->setAlternatingRowColors(true);
  g->setTextoNavegador(QStringLiteral("Registro: | de"));
  g->setTituloErro(QStringLiteral("Parâmetros"));
  // The comment takes what the other columns leave, whole where the window can widen for it.
  g->setColunasAoConteudo(2);
  return g;
}

QString selectParamEcf() {
  return " select * from " + NomeTabela(QStringLiteral("parametros_ecf")) +
         " where par_estacao = ? order by par_tabela, par_posicao, par_estacao ";
}

// Whether the model for all stations is MECAF (the row of "GERAL", whatever 6/"123").
bool mecafParamEcf() { return Param::LeParametro(Param::ModeloImpressora).toUpper() == QLatin1String("MECAF"); }

}  // namespace

frmParametrosECF::frmParametrosECF(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("frmParametrosECF"));
  setWindowTitle(QStringLiteral("Parametrização do Registro Fita Detalhe (ECF)"));
  setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
  // The design's size; wider only as the comments need.
  setFixedHeight(436);
  setMinimumWidth(694);
  resize(694, 436);
  auto* layout = new QVBoxLayout(this);
  SSTab1 = new widgets::Abas(this);
  SSTab1->setObjectName(QStringLiteral("SSTab1"));
  layout->addWidget(SSTab1);
  auto* geral = new QWidget(SSTab1);
  auto* lg = new QVBoxLayout(geral);
  grdParametros = gradeParamEcf(geral, "grdParametros");
  lg->addWidget(grdParametros);
  SSTab1->addTab(geral, QStringLiteral("Geral"));
  auto* ecf = new QWidget(SSTab1);
  auto* le = new QVBoxLayout(ecf);
  grdParametrosECF = gradeParamEcf(ecf, "grdParametrosECF");
  le->addWidget(grdParametrosECF);
  cmdAtualizarECF = new QPushButton(QStringLiteral("Atualizar Parâmetros ECF"), ecf);
  cmdAtualizarECF->setObjectName(QStringLiteral("cmdAtualizarECF"));
  le->addWidget(cmdAtualizarECF, 0, Qt::AlignRight);
  SSTab1->addTab(ecf, QStringLiteral("ECF"));
  connect(cmdAtualizarECF, &QPushButton::clicked, this, &frmParametrosECF::cmdAtualizarECF_Click);

  if (!blnSupervisor) {
    recusada_ = true;
    descarregado_ = true;
    ui::MsgBox(QStringLiteral("Essa opção só é permitida para supervisores!"), ui::OKOnly | ui::Exclamation,
               QStringLiteral("Parâmetros"));
    if (objFormAtivo == this) objFormAtivo = nullptr;
    return;
  }
  carrega();
}

frmParametrosECF::~frmParametrosECF() {
  try {
    descarrega();
  } catch (...) {
  }
}

void frmParametrosECF::carrega() {
  Janelas::AjustaTela(this);
  AbrePortaMecaf();
  ParametrosEcf::CriaParamECFGeral();
  ParametrosEcf::CriaParamECF();
  MensagemStatus(QStringLiteral("Abrindo tabela..."));
  if (!abretabela(adoParametros, selectParamEcf(), cnnBanco, 0, {QStringLiteral("GERAL")})) return;
  grdParametros->Vincula(&adoParametros);
  MensagemStatus(QString());
  try {
    abreGradeEcf();
  } catch (const std::exception&) {
    falhaCarga_ = true;
  }
}

bool frmParametrosECF::abreGradeEcf() {
  const QString ecf = FuncoesNfp::LeNumeroFabricacaoECF();
  grdParametrosECF->Vincula(nullptr);
  if (!abretabela(adoParametrosECF, selectParamEcf(), cnnBanco, 0, {ecf})) return false;
  grdParametrosECF->Vincula(&adoParametrosECF);
  return true;
}

void frmParametrosECF::cmdAtualizarECF_Click() {
  if (!ParametrosEcf::AtualizaParamECF()) {
    ui::MsgBox(QStringLiteral("Não foi possível atulizar os parâmetros ECF."), ui::OKOnly | ui::Exclamation,
               QStringLiteral("Parâmetros"));
    return;
  }
  abreGradeEcf();
}

void frmParametrosECF::AbrePortaMecaf() {
  if (!mecafParamEcf()) return;
  auto driver = ecf::createDriver(ecf::Family::Mecaf);
  fiscal::LacoEcf laco(ecf::Family::Mecaf, driver, ecf::MecafTable::Coupon, false);
  // A reported error abandons the opening; the window goes on either way.
  laco.Envia([&] { return driver->mecaf().OpenCif(); });
}

void frmParametrosECF::FechaPortaMecaf() {
  if (!mecafParamEcf()) return;
  // The driver's close gives no reply to wait for.
  ecf::createDriver(ecf::Family::Mecaf)->mecaf().CloseCif();
}

void frmParametrosECF::changeEvent(QEvent* e) {
  QWidget::changeEvent(e);
  if (e->type() == QEvent::ActivationChange && isActiveWindow() && !recusada_) {
    objFormAtivo = this;
    ProtocoloBotoes::AtivaBotoes();
    ProtocoloBotoes::BotoesNavegacao(adoParametros);
  }
}

void frmParametrosECF::keyReleaseEvent(QKeyEvent* e) {
  // Keys reach the router only while the window itself has the focus, not one of its grids.
  if (QApplication::focusWidget() == this && !e->isAutoRepeat()) {
    short tecla = ProtocoloBotoes::CodigoTecla(e->key());
    if (tecla != 0 && ProtocoloBotoes::ExecutaBotao(QString(), tecla)) {
      e->accept();
      return;
    }
  }
  QWidget::keyReleaseEvent(e);
}

void frmParametrosECF::closeEvent(QCloseEvent* e) {
  grdParametros->GravaLinha();
  grdParametrosECF->GravaLinha();
  descarrega();
  QWidget::closeEvent(e);
}

void frmParametrosECF::descarrega() {
  if (descarregado_) return;
  descarregado_ = true;
  if (!falhaCarga_) ParametrosEcf::GravaAplicativoE00();
  FechaPortaMecaf();
  MensagemStatus(QStringLiteral("Fechando tabela..."));
  grdParametros->Vincula(nullptr);
  grdParametrosECF->Vincula(nullptr);
  if (adoParametros.isOpen()) adoParametros.Close();
  MensagemStatus(QString());
  Janelas::RetiraJanela(this);
  if (objFormAtivo == this) objFormAtivo = nullptr;
}
