#include "customers/frmvenVendasConsultaCheque.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "common/shell/Formularios.h"
#include "common/shell/Janelas.h"
#include "customers/CaixaMascara.h"
#include "customers/Clientes.h"
#include "platform/widgets/ListGrid.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace FuncoesDiv;

frmvenVendasConsultaCheque::frmvenVendasConsultaCheque(QWidget* pai) : QWidget(pai) {
  setObjectName(QStringLiteral("frmvenVendasConsultaCheque"));
  setWindowTitle(QStringLiteral("Consulta de Cheques"));
  auto* raiz = new QVBoxLayout(this);
  auto* dados = new QGroupBox(QStringLiteral("Dados do Cheque"), this);
  auto* g = new QGridLayout(dados);
  auto* pessoa = new QGroupBox(QStringLiteral("Pessoa"), dados);
  auto* lp = new QHBoxLayout(pessoa);
  auto opcao = [](QWidget* pai, const char* nome, const char* texto) {
    auto* o = new QRadioButton(QString::fromUtf8(texto), pai);
    o->setObjectName(QString::fromLatin1(nome));
    return o;
  };
  optDocto0 = opcao(pessoa, "optDocto_0", "Física");
  optDocto1 = opcao(pessoa, "optDocto_1", "Jurídica");
  lp->addWidget(optDocto0);
  lp->addWidget(optDocto1);
  g->addWidget(pessoa, 0, 0, 1, 2);
  tdbNumDocto = new CaixaMascara(dados);
  tdbNumDocto->setObjectName(QStringLiteral("tdbNumDocto"));
  tdbNumDocto->setMascara(Clientes::MascaraCPF);
  tdbNome = new QLineEdit(dados);
  tdbNome->setObjectName(QStringLiteral("tdbNome"));
  tdbDataAtual = new QLineEdit(dados);
  tdbDataAtual->setObjectName(QStringLiteral("tdbDataAtual"));
  tdbDataAtual->setInputMask(QStringLiteral("00/00/0000;_"));
  g->addWidget(new QLabel(QStringLiteral("Documento"), dados), 1, 0);
  g->addWidget(tdbNumDocto, 1, 1);
  g->addWidget(new QLabel(QStringLiteral("Nome"), dados), 2, 0);
  g->addWidget(tdbNome, 2, 1);
  g->addWidget(new QLabel(QStringLiteral("Bom Para - Data Inicial"), dados), 3, 0);
  g->addWidget(tdbDataAtual, 3, 1);
  auto* estados = new QHBoxLayout;
  optTodos = opcao(dados, "optTodos", "Todos");
  optPreDatado = opcao(dados, "optPreDatado", "Pré-Datado");
  optDescontado = opcao(dados, "optDescontado", "Descontado");
  optDevolvido = opcao(dados, "optDevolvido", "Devolvido");
  auto* grupo = new QButtonGroup(this);
  for (QRadioButton* o : {optTodos, optPreDatado, optDescontado, optDevolvido}) {
    grupo->addButton(o);
    estados->addWidget(o);
    connect(o, &QRadioButton::toggled, this, [this] { optEstado_Click(); });
  }
  g->addLayout(estados, 4, 0, 1, 2);
  cmdAtualizar = new QPushButton(QStringLiteral("&Filtrar"), dados);
  cmdAtualizar->setObjectName(QStringLiteral("cmdAtualizar"));
  cmdFechar = new QPushButton(QStringLiteral("&Fechar"), dados);
  cmdFechar->setObjectName(QStringLiteral("cmdFechar"));
  g->addWidget(cmdAtualizar, 5, 0);
  g->addWidget(cmdFechar, 5, 1);
  raiz->addWidget(dados);
  auto* quadro = new QGroupBox(QStringLiteral("Cheques"), this);
  auto* lq = new QVBoxLayout(quadro);
  grdConsultacheque = new widgets::ListGrid(quadro);
  grdConsultacheque->setObjectName(QStringLiteral("grdConsultacheque"));
  grdConsultacheque->setLayoutGrade(widgets::LayoutGrade::analisa(QStringLiteral(
      "chq_titular|Titular|150|\ncf_nome|Nome|150|\nchq_ban|Banco|50|\nchq_agencia|Agência|60|\nchq_cc|Conta|80|\n"
      "chq_num|Número|70|\nchq_data|Data|80|\nchq_para|Bom Para|80|\nchq_valor|Valor|80|\n"
      "chq_docto|Documento|120|\ncf_docto|Docto|120|")));
  grdConsultacheque->setMantemColunas(true);
  lq->addWidget(grdConsultacheque);
  raiz->addWidget(quadro);

  connect(optDocto0, &QRadioButton::toggled, this, [this](bool on) {
    tdbNumDocto->setMascara(on ? Clientes::MascaraCPF : Clientes::MascaraCNPJ);
  });
  connect(cmdAtualizar, &QPushButton::clicked, this, [this] { AtualizaGrid(); });
  connect(cmdFechar, &QPushButton::clicked, this, [this] { Formularios::Descarrega(this); });
  for (QRadioButton* o : {optDocto0, optDocto1}) o->installEventFilter(this);
  optDocto0->setChecked(true);
  optTodos->setChecked(true);
}

void frmvenVendasConsultaCheque::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  if (!carregada_) Form_Load();
}

void frmvenVendasConsultaCheque::Form_Load() {
  carregada_ = true;
  // Centred, its top at 1500 twips. The load runs at the first showing, when an MDI child
  // already has its subwindow: that frame is what moves.
  Janelas::AjustaTela(this);
  QWidget* moldura = qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : this;
  moldura->move(moldura->x(), 1500 / 15);
  if (!documento.isEmpty()) {
    (tipo == QLatin1String("F") ? optDocto0 : optDocto1)->setChecked(true);
    tdbNumDocto->setTexto(documento);
  }
  tdbNome->setText(nome);
  if (!tdbNome->text().isEmpty() || tdbNumDocto->valor().toULongLong() != 0) AtualizaGrid();
}

void frmvenVendasConsultaCheque::optEstado_Click() {
  const bool data = optPreDatado->isChecked();
  if (!data) tdbDataAtual->clear();
  tdbDataAtual->setEnabled(data);
}

void frmvenVendasConsultaCheque::AtualizaGrid() {
  QString sql = QStringLiteral("select a.chq_titular, b.cf_nome, a.chq_ban, a.chq_agencia, a.chq_cc, a.chq_num, "
                               "a.chq_data, a.chq_para, a.chq_valor, a.chq_docto, a.cf_docto from ") +
                NomeTabela(QStringLiteral("cheques")) + QStringLiteral(" a left join ") +
                NomeTabela(QStringLiteral("clifor")) + QStringLiteral(" b on b.cf_docto = a.cf_docto");
  QStringList cond;
  QVariantList valores;
  if (!tdbNome->text().isEmpty()) {
    cond << QStringLiteral("b.cf_nome_busca like ?");
    valores << QStringLiteral("%") + TextoBusca(tdbNome->text()) + QStringLiteral("%");
  }
  if (tdbNumDocto->valor().toULongLong() != 0) {
    cond << QStringLiteral("a.cf_docto = ?");
    valores << tdbNumDocto->texto();
  }
  if (optPreDatado->isChecked()) {
    const QDate d = QDate::fromString(tdbDataAtual->text(), QStringLiteral("dd/MM/yyyy"));
    if (d.isValid()) {
      cond << QStringLiteral("a.chq_para >= ?");
      valores << d;
    }
    cond << QStringLiteral("a.chq_status <> 'F'") << QStringLiteral("a.chq_devolvido <> 1");
  } else if (optDescontado->isChecked()) {
    cond << QStringLiteral("a.chq_status = 'F'");
  } else if (optDevolvido->isChecked()) {
    cond << QStringLiteral("a.chq_devolvido = 1");
  }
  if (!cond.isEmpty()) sql += QStringLiteral(" where ") + cond.join(QStringLiteral(" and "));
  sql += QStringLiteral(" order by a.chq_para");
  strSql = sql;
  if (!abretabela(rsCheques, sql, cnnBanco, 1, valores)) return;
  grdConsultacheque->Vincula(&rsCheques);
}

bool frmvenVendasConsultaCheque::eventFilter(QObject* o, QEvent* e) {
  if ((o == optDocto0 || o == optDocto1) && e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if ((k == Qt::Key_Return || k == Qt::Key_Enter) && tdbNumDocto->isEnabled()) {
      tdbNumDocto->setFocus();
      return true;
    }
  }
  return QWidget::eventFilter(o, e);
}
