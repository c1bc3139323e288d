#include "customers/frmCadCelTel.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "customers/CaixaMascara.h"
#include "platform/vb/Error.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

using namespace FuncoesDiv;

namespace {
const QString kTitulo = QStringLiteral("Atualizar Dados do Cliente");

void aviso() {
  strMensagem = QStringLiteral("Você tem que digitar oito números");
  strBotoes = QStringLiteral("48");
  strTitulo = kTitulo;
  Mensagem();
}
}  // namespace

frmCadCelTel::frmCadCelTel(QWidget* pai) : QDialog(pai) {
  setObjectName(QStringLiteral("frmCadCelTel"));
  setWindowTitle(kTitulo);
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  auto* g = new QGridLayout(this);
  auto caixa = [this](const char* nome) { return CaixaTexto(this, nome); };
  tdbcodigo = caixa("tdbcodigo");
  tdbnome = caixa("tdbnome");
  TDBNumber1 = caixa("TDBNumber1");
  TDBNumber2 = caixa("TDBNumber2");
  for (QLineEdit* e : {TDBNumber1, TDBNumber2}) {
    e->setMaxLength(8);
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,8}")), e));
  }
  TDBNumber2->installEventFilter(this);
  btn_gravar = new QPushButton(QStringLiteral("Gravar / Voltar"), this);
  btn_gravar->setObjectName(QStringLiteral("btn_gravar"));
  btn_gravar->setAutoDefault(false);
  auto rot = [this](const char* nome, const char* texto) {
    auto* l = new QLabel(QString::fromUtf8(texto), this);
    l->setObjectName(QString::fromLatin1(nome));
    return l;
  };
  g->addWidget(rot("lbl_cod", "Código"), 0, 0);
  g->addWidget(tdbcodigo, 0, 1);
  g->addWidget(rot("lbl_nome", "Nome"), 0, 2);
  g->addWidget(tdbnome, 0, 3);
  g->addWidget(rot("lbl_celular", "Celular"), 1, 0);
  g->addWidget(TDBNumber1, 1, 1);
  g->addWidget(rot("lbl_telefone", "Telefone"), 1, 2);
  g->addWidget(TDBNumber2, 1, 3);
  g->addWidget(btn_gravar, 1, 4);
  connect(btn_gravar, &QPushButton::clicked, this, [this] { btn_gravar_Click(); });
}

void frmCadCelTel::btn_gravar_Click() {
  for (const QLineEdit* e : {TDBNumber1, TDBNumber2})
    if (!e->text().isEmpty() && e->text().size() < 8) {
      aviso();
      return;
    }
  try {
    // An empty number keeps the one stored: the window never shows the stored numbers, so
    // an untouched field is not a request to clear it.
    strCmd = QStringLiteral("update ") + NomeTabela(QStringLiteral("clifor")) +
             QStringLiteral(" set cf_fone = coalesce(?, cf_fone), cf_celular = coalesce(?, cf_celular) where cf_docto = ?");
    const QVariant nulo(QMetaType(QMetaType::QString));
    cnnBanco.Execute(strCmd, {TDBNumber2->text().isEmpty() ? nulo : QVariant(TDBNumber2->text()),
                              TDBNumber1->text().isEmpty() ? nulo : QVariant(TDBNumber1->text()), tdbcodigo->text()});
    if (objFormAtivo)
      if (auto* fone = objFormAtivo->findChild<QLineEdit*>(QStringLiteral("tdbFone"))) fone->setText(TDBNumber2->text());
  } catch (const std::exception& e) {
    vb::Err().Set(e);
    GravaLogErro(QStringLiteral("frmCadCelTel.btn_gravar_Click"));
    aviso();
    return;
  }
  accept();
}

bool frmCadCelTel::eventFilter(QObject* o, QEvent* e) {
  if (o == TDBNumber2 && e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      focusNextChild();
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}
