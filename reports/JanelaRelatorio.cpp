#include "reports/JanelaRelatorio.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "common/relatorio/Relatorio.h"
#include "common/shell/ProtocoloBotoes.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Screen.h"
#include "platform/vb/Error.h"
#include "platform/widgets/CaixaData.h"
#include "platform/widgets/KitJanela.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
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

// "1"/"0", "True"/"False" (any case) and other numbers; anything else is not chosen.
bool leOpcaoRelatorio(const QString& texto) {
  const QString t = texto.trimmed();
  if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
  if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return false;
  bool ok = false;
  const double n = t.toDouble(&ok);
  return ok && n != 0;
}

}  // namespace

JanelaRelatorio::JanelaRelatorio(Perfil perfil) : perfil_(std::move(perfil)) {
  setObjectName(perfil_.nome);
  setWindowTitle(perfil_.caption);
  setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
  corpo = new QVBoxLayout(this);
  fraPeriodo = new QGroupBox(QStringLiteral("Período"), this);
  fraPeriodo->setObjectName(QStringLiteral("Frame1"));
  auto* g = new QGridLayout(fraPeriodo);
  const bool produto = perfil_.verificacao == Verificacao::Produtos;
  auto* l1 = new QLabel(produto ? QStringLiteral("Inicial") : QStringLiteral("Inicial:"), fraPeriodo);
  l1->setObjectName(QStringLiteral("Label1"));
  auto* l2 = new QLabel(produto ? QStringLiteral("Final") : QStringLiteral("Final:"), fraPeriodo);
  l2->setObjectName(QStringLiteral("Label2"));
  tdbPeriodoIni = widgets::Novo<CaixaData>("tdbPeriodoIni", fraPeriodo);
  tdbPeriodoFin = widgets::Novo<CaixaData>("tdbPeriodoFin", fraPeriodo);
  // A refused date names the box by its label, not by its control name.
  l1->setBuddy(tdbPeriodoIni);
  l2->setBuddy(tdbPeriodoFin);
  g->addWidget(l1, 0, 0);
  g->addWidget(tdbPeriodoIni, 0, 1);
  g->addWidget(l2, 0, 2);
  g->addWidget(tdbPeriodoFin, 0, 3);
  corpo->addWidget(fraPeriodo);
  fraPeriodo->setVisible(!perfil_.semPeriodo);
  cmdImprime = new QPushButton(this);
  cmdImprime->setObjectName(QStringLiteral("cmdImprime"));
  cmdImprime->setToolTip(QStringLiteral("imprime"));
  connect(cmdImprime, &QPushButton::clicked, this, &JanelaRelatorio::cmdImprime_Click);
  if (perfil_.temFechar) {
    cmdCancela = new QPushButton(QStringLiteral("&Fechar"), this);
    cmdCancela->setObjectName(QStringLiteral("cmdCancela"));
    cmdCancela->setToolTip(QStringLiteral("fecha janela"));
    connect(cmdCancela, &QPushButton::clicked, this, &JanelaRelatorio::cmdCancela_Click);
  }
}

JanelaRelatorio::~JanelaRelatorio() = default;

void JanelaRelatorio::PoeBotoes() {
  auto* linha = new QHBoxLayout;
  linha->addStretch();
  if (cmdCancela) linha->addWidget(cmdCancela);
  linha->addWidget(cmdImprime);
  corpo->addLayout(linha);
  setFixedSize(sizeHint());
}

QPushButton* JanelaRelatorio::PoeBotoes(const char* nome, const QString& texto) {
  PoeBotoes();
  cmdImprime->setObjectName(QString::fromLatin1(nome));
  cmdImprime->setText(texto);
  return cmdImprime;
}

bool JanelaRelatorio::Carrega() {
  ProtocoloBotoes::Participa(this, perfil_.navegacao,
                            perfil_.teclas ? ProtocoloBotoes::Completa : ProtocoloBotoes::SemTeclas);
  for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
  if (!PreencheListas()) return !recusada_;
  LeOpcoes();
  return !recusada_;
}

QString JanelaRelatorio::PeriodoIni() const { return tdbPeriodoIni->text(); }
QString JanelaRelatorio::PeriodoFin() const { return tdbPeriodoFin->text(); }

QAbstractButton* JanelaRelatorio::botao(const QString& chave) const {
  return findChild<QAbstractButton*>(chave);
}

QString JanelaRelatorio::secaoOpcoes() const { return perfil_.secao.isEmpty() ? perfil_.nome : perfil_.secao; }

void JanelaRelatorio::LeOpcoes() {
  for (const Opcao& o : perfil_.opcoes) {
    QAbstractButton* b = botao(o.chave);
    if (!b) continue;
    const bool marcado = leOpcaoRelatorio(settings::GetSetting(perfil_.aplicacao, secaoOpcoes(), o.chave, o.padrao));
    if (auto* r = qobject_cast<QRadioButton*>(b); r && !marcado) {
      // An option set to not chosen is cleared even when it was the chosen one.
      r->setAutoExclusive(false);
      r->setChecked(false);
      r->setAutoExclusive(true);
    } else {
      b->setChecked(marcado);
    }
  }
}

void JanelaRelatorio::GravaOpcoes() {
  for (const Opcao& o : perfil_.opcoes) {
    QAbstractButton* b = botao(o.chave);
    if (!b) continue;
    const QString valor = qobject_cast<QRadioButton*>(b) ? (b->isChecked() ? QStringLiteral("True") : QStringLiteral("False"))
                                                         : (b->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    settings::SaveSetting(perfil_.aplicacao, secaoOpcoes(), o.chave, valor);
  }
}

void JanelaRelatorio::Encadeia(QWidget* de, QWidget* para) { cadeia_.append(qMakePair(de, para)); }

void JanelaRelatorio::Recusa(const QString& mensagem, QWidget* foco) {
  strMensagem = mensagem;
  strBotoes = QStringLiteral("64");
  strTitulo = perfil_.tituloMensagens;
  Mensagem();
  if (foco) foco->setFocus();
  MensagemStatus(QString());
}

bool JanelaRelatorio::ConsistePeriodo() {
  const auto ini = tdbPeriodoIni->data();
  const auto fin = tdbPeriodoFin->data();
  const bool produto = perfil_.verificacao == Verificacao::Produtos;
  if (!ini) {
    Recusa(perfil_.textoDataInicial, tdbPeriodoIni);
    return false;
  }
  if (!fin) {
    Recusa(QStringLiteral("Informe a data final."), tdbPeriodoFin);
    return false;
  }
  if (*ini > *fin) {
    if (produto) {
      strMensagem = QStringLiteral("Período final menor que o inicial.");
      strBotoes = QStringLiteral("64");
      strTitulo = perfil_.tituloMensagens;
      Mensagem();
    } else {
      Recusa(QStringLiteral("A data final deve ser maior que a data inicial."), tdbPeriodoFin);
    }
    return false;
  }
  return true;
}

void JanelaRelatorio::cmdImprime_Click() {
  try {
    if (perfil_.verificacao == Verificacao::Vendas) MensagemStatus(QStringLiteral("Consistindo..."));
    strTitulo = perfil_.tituloMensagens;
    if (!ConsisteAntes() || (!perfil_.semPeriodo && !ConsistePeriodo()) || !Consiste()) return;
    // One bar from the click: the selection's statements move it, the report's run fills it;
    // the window repaints meanwhile and its Cancelar stops the work.
    TrabalhoLongo trabalho(this);
    EtapasProgresso barra(EtapasProgresso::Inicio::Consultas);
    Executa();
  } catch (const std::exception& e) {
    if (Cancelado(e)) return;
    // A failed run is logged and told once; the window stays as it was.
    vb::Err().Set(e);
    GravaLogErro(objectName() + perfil_.falhaLog);
    Progresso(101);  // a step that stopped midway leaves no bar behind
    ui::screen().setMousePointer(ui::vbDefault);
    strMensagem = perfil_.falhaTexto + QString::fromUtf8(e.what());
    strBotoes = perfil_.falhaBotoes;
    strTitulo = perfil_.tituloMensagens;
    Mensagem();
    if (perfil_.falhaLimpaStatus) MensagemStatus(QString());
  }
}

void JanelaRelatorio::cmdCancela_Click() { close(); }

bool JanelaRelatorio::AbreConsulta(const QVariantList& valores) {
  LembraConsulta(valores);
  return abretabela(adoRSRelatorio, strSql, cnnBanco, 1, valores);
}

void JanelaRelatorio::LembraConsulta(const QVariantList& valores) {
  ultimaConsulta_ = strSql;
  ultimosValores_ = valores;
}

void JanelaRelatorio::Mostra(report::Report& desenho) { AbreRelatorio(adoRSRelatorio, desenho); }

bool JanelaRelatorio::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      if (perfil_.enterComoTab) {
        focusNextChild();
        return true;
      }
      for (const auto& [de, para] : cadeia_)
        if (o == de || (de && de->isAncestorOf(qobject_cast<QWidget*>(o)))) {
          para->setFocus();
          return true;
        }
    }
  }
  return QWidget::eventFilter(o, e);
}

void JanelaRelatorio::keyPressEvent(QKeyEvent* e) {
  if (perfil_.enterComoTab && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
    focusNextChild();
    return;
  }
  QWidget::keyPressEvent(e);
}

void JanelaRelatorio::closeEvent(QCloseEvent* e) {
  GravaOpcoes();
  QWidget::closeEvent(e);
}

bool JanelaRelatorio::event(QEvent* e) {
  if (e->type() == QEvent::WindowDeactivate && perfil_.desativaLimpa && objFormAtivo == this) objFormAtivo = nullptr;
  return QWidget::event(e);
}

relatorios::CondicaoVenda JanelaRelatorio::CondicaoPeriodo(bool soRelatorios) const {
  relatorios::CondicaoVenda c;
  c.ini = tdbPeriodoIni->text();
  c.fin = tdbPeriodoFin->text();
  c.soRelatorios = soRelatorios;
  return c;
}
