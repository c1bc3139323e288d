#include "sales/frmvenMensEcf.h"

#include "common/Sessao.h"
#include "platform/ecf/ErrorPrompt.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Modals.h"
#include "platform/widgets/KitJanela.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QVBoxLayout>

frmvenMensEcf::frmvenMensEcf(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmvenMensEcf"));
  setWindowTitle(QStringLiteral("Erro da Impressora Fiscal"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  lblMensagem = new QLabel(this);
  lblMensagem->setObjectName(QStringLiteral("lblMensagem"));
  lblMensagem->setWordWrap(true);
  lblMensagem->setAlignment(Qt::AlignCenter);
  QFont negrito = lblMensagem->font();
  negrito.setBold(true);
  lblMensagem->setFont(negrito);
  lblMensagem->setMinimumWidth(360);
  // Two lines high; a longer message of the printer grows it rather than being cut.
  lblMensagem->setMinimumHeight(2 * QFontMetrics(negrito).lineSpacing());
  auto botao = [this](const char* nome, const QString& texto, short resposta) {
    auto* b = widgets::Nomeado(new QPushButton(texto, this), nome);
    connect(b, &QPushButton::clicked, this, [this, resposta] { responde(resposta); });
    return b;
  };
  cmdRetransmite = botao("cmdRetransmite", QStringLiteral("&Retransmitir"), 1);
  cmdCancelar = botao("cmdCancelar", QStringLiteral("&Cancelar"), 2);
  cmdContinuar = botao("cmdContinuar", QStringLiteral("&Prosseguir"), 3);
  auto* v = new QVBoxLayout(this);
  v->addWidget(lblMensagem);
  auto* h = new QHBoxLayout;
  h->addStretch();
  h->addWidget(cmdRetransmite);
  h->addWidget(cmdCancelar);
  h->addWidget(cmdContinuar);
  v->addLayout(h);
}

void frmvenMensEcf::responde(short resposta) {
  intRespostaEcf = resposta;
  done(resposta);
}

namespace {

// The printer's words, in capitals and without accents, for telling its states apart.
QString semAcento(const QString& t) {
  QString n = t.normalized(QString::NormalizationForm_D).toUpper();
  n.removeIf([](QChar c) { return c.category() == QChar::Mark_NonSpacing; });
  return n;
}

}  // namespace

namespace Regras_Vendas {

QString ExplicaErroEcf(const QString& mensagem) {
  const QString t = semAcento(mensagem);
  if (t.contains(QLatin1String("REDUCAO Z")) && t.contains(QLatin1String("PENDENTE")))
    return QStringLiteral("A impressora fiscal ainda tem o movimento de um dia anterior aberto e só emite cupons depois "
                          "da Redução Z desse dia. Cancele, emita a Redução Z em Saídas › Utilitários ECF... › Redução Z "
                          "e grave a venda de novo.");
  return {};
}


void MostraErroEcf(const QString& mensagem, QWidget*, bool bloqueado) {
  ui::messages().beep();
  intRespostaEcf = 1;
  frmvenMensEcf dlg;
  // A state of the printer the person can mend is told with what to do, under its own words.
  const QString explicacao = ExplicaErroEcf(mensagem);
  dlg.lblMensagem->setText(explicacao.isEmpty() ? mensagem : mensagem + QStringLiteral("\n\n") + explicacao);
  dlg.cmdContinuar->setEnabled(!bloqueado);
  ui::modals().exec(dlg);
}

namespace {
class PromptJanela : public ecf::ErrorPrompt {
 public:
  int MostraErroEcf(const QString& message, bool blockContinue) override {
    Regras_Vendas::MostraErroEcf(message, nullptr, blockContinue);
    return intRespostaEcf;
  }
};
}  // namespace

void InstalaPromptEcf() { ecf::setErrorPrompt(std::make_shared<PromptJanela>()); }

}  // namespace Regras_Vendas
