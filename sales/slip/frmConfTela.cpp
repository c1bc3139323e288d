#include "sales/slip/frmConfTela.h"

#include "common/Sessao.h"
#include "common/shell/Janelas.h"
#include "platform/settings/Settings.h"
#include "platform/widgets/KitJanela.h"
#include "sales/slip/RegrasComanda.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString kConfTelaApp = QStringLiteral("Rezeza");

QLabel* confTelaAmostra(QWidget* pai, const char* nome) {
  auto* l = widgets::Nomeado(new QLabel(pai), nome);
  l->setAutoFillBackground(true);
  l->setFrameShape(QFrame::Box);
  l->setMinimumSize(60, 24);
  return l;
}

// The settings of the look that take the background and the text sample (the special
// fields' texts take the special sample).
struct ConfTelaNomes {
  QStringList fundo, texto, especial;
};

ConfTelaNomes confTelaNomes() {
  ConfTelaNomes n;
  for (const RegrasComanda::ElementoCor& e : RegrasComanda::ElementosCor()) {
    const QString nome = QString::fromLatin1(e.nome);
    if (e.fundo) n.fundo << nome + QStringLiteral("Back");
    if (e.texto) (e.especial ? n.especial : n.texto) << nome + QStringLiteral("Fore");
  }
  n.fundo << QStringLiteral("frmvenVendasComandaBack") << QStringLiteral("pctCheio") << QStringLiteral("pctVazio");
  for (const char* e : {"fraOrcamento", "lblPed", "optOrcamento", "optVendas"}) {
    n.fundo << QString::fromLatin1(e) + QStringLiteral("Back");
    n.texto << QString::fromLatin1(e) + QStringLiteral("Fore");
  }
  return n;
}

}  // namespace

frmConfTela::frmConfTela(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmConfTela"));
  setWindowTitle(QStringLiteral("Configuração da Tela de Rezeza Comanda"));
  auto* cores = new QGroupBox(QStringLiteral("Selecione as Cores"), this);
  auto* g = new QGridLayout(cores);
  lblCorBack = confTelaAmostra(cores, "lblCorBack");
  lblCorFore = confTelaAmostra(cores, "lblCorFore");
  lblCorForeEsp = confTelaAmostra(cores, "lblCorForeEsp");
  g->addWidget(new QLabel(QStringLiteral("Do Fundo"), cores), 0, 0);
  g->addWidget(lblCorBack, 1, 0);
  g->addWidget(new QLabel(QStringLiteral("Das Letras"), cores), 0, 1);
  g->addWidget(lblCorFore, 1, 1);
  g->addWidget(new QLabel(QStringLiteral("Dos Campos Especiais"), cores), 0, 2);
  g->addWidget(lblCorForeEsp, 1, 2);
  tdbTitulo = new QLineEdit(this);
  tdbTitulo->setObjectName(QStringLiteral("tdbTitulo"));
  cmdOk = new QPushButton(QStringLiteral("OK"), this);
  cmdOk->setObjectName(QStringLiteral("cmdOk"));
  cmdCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
  cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
  cmdCancelar->setToolTip(QStringLiteral("Clique para cancelar"));
  auto* v = new QVBoxLayout(this);
  v->addWidget(cores);
  v->addWidget(new QLabel(QStringLiteral("Descrição do titulo da tela de vendas comanda"), this));
  v->addWidget(tdbTitulo);
  auto* b = new QHBoxLayout;
  b->addStretch();
  b->addWidget(cmdOk);
  b->addWidget(cmdCancelar);
  v->addLayout(b);
  for (QLabel* l : {lblCorBack, lblCorFore, lblCorForeEsp}) l->installEventFilter(this);
  connect(cmdOk, &QPushButton::clicked, this, &frmConfTela::cmdOk_Click);
  connect(cmdCancelar, &QPushButton::clicked, this, &QDialog::reject);

  // The samples start from the stored look, black when nothing is stored.
  const auto secao = settings::GetAllSettings(kConfTelaApp, QString::number(intEmpresa));
  const auto le = [&](const char* nome) {
    const auto c = RegrasComanda::CorDoTexto(RegrasComanda::Configuracao(secao, QString::fromLatin1(nome), "0"));
    return c ? relatorio::CommonDialog::NumeroCor(*c) : 0;
  };
  setCor(lblCorBack, le("lblComandaBack"));
  setCor(lblCorFore, le("lblComandaFore"));
  setCor(lblCorForeEsp, le("lblTrocoFore"));
  tdbTitulo->setText(RegrasComanda::Configuracao(secao, QStringLiteral("titulo"), QString()));
  Janelas::AjustaTela(this);
  move(x(), 4500 / 15);
}

int frmConfTela::Cor(const QLabel* amostra) const { return amostra->property("cor").toInt(); }

void frmConfTela::setCor(QLabel* amostra, int cor) {
  amostra->setProperty("cor", cor);
  QPalette p = amostra->palette();
  p.setColor(QPalette::Window, relatorio::CommonDialog::CorNumero(cor));
  amostra->setPalette(p);
}

void frmConfTela::Amostra_DblClick(QLabel* amostra) {
  cdConfig_impres.Color = Cor(amostra);
  if (cdConfig_impres.ShowColor()) setCor(amostra, cdConfig_impres.Color);
}

void frmConfTela::cmdOk_Click() {
  const QString secao = QString::number(intEmpresa);
  const ConfTelaNomes n = confTelaNomes();
  const auto grava = [&](const QStringList& nomes, int cor) {
    for (const QString& nome : nomes) RegrasComanda::GravaConfiguracao(kConfTelaApp, secao, nome, QString::number(cor));
  };
  grava(n.fundo, Cor(lblCorBack));
  grava(n.texto, Cor(lblCorFore));
  grava(n.especial, Cor(lblCorForeEsp));
  RegrasComanda::GravaConfiguracao(kConfTelaApp, secao, QStringLiteral("titulo"), tdbTitulo->text());
  accept();
}

bool frmConfTela::eventFilter(QObject* alvo, QEvent* e) {
  if (e->type() == QEvent::MouseButtonDblClick)
    for (QLabel* l : {lblCorBack, lblCorFore, lblCorForeEsp})
      if (alvo == l) {
        Amostra_DblClick(l);
        return true;
      }
  return QDialog::eventFilter(alvo, e);
}
