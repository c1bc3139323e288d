#include "fiscal/frmDocumentoNotaPaulista.h"

#include "common/Ver_cgccpf.h"
#include "platform/ui/Messages.h"
#include "platform/widgets/CaixaMascara.h"
#include "platform/widgets/Dimensiona.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

frmDocumentoNotaPaulista::frmDocumentoNotaPaulista(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmDocumentoNotaPaulista"));
  setWindowTitle(QStringLiteral("Tipo Documento"));
  auto* layout = new QVBoxLayout(this);
  auto* frame = new QGroupBox(QStringLiteral("Tipo Documento"), this);
  auto* lf = new QHBoxLayout(frame);
  const char* rotulos[2] = {"CPF", "CNPJ"};
  for (int i = 0; i < 2; ++i) {
    optDocto[i] = new QRadioButton(QString::fromLatin1(rotulos[i]), frame);
    optDocto[i]->setObjectName(QStringLiteral("optDocto%1").arg(i));
    optDocto[i]->setAutoExclusive(true);
    lf->addWidget(optDocto[i]);
    connect(optDocto[i], &QRadioButton::clicked, this, [this, i] { optDocto_Click(i); });
    optDocto[i]->installEventFilter(this);
  }
  layout->addWidget(frame);
  tdbNumDocto = new CaixaMascara(this);
  tdbNumDocto->setObjectName(QStringLiteral("tdbNumDocto"));
  tdbNumDocto->setMascara(QString::fromLatin1(kMascaraCnpj));
  tdbNumDocto->installEventFilter(this);
  layout->addWidget(tdbNumDocto);
  auto* linhaNome = new QHBoxLayout;
  linhaNome->addWidget(new QLabel(QStringLiteral("Nome "), this));
  txtNome = new QLineEdit(this);
  txtNome->setObjectName(QStringLiteral("txtNome"));
  txtNome->setMaxLength(30);
  // The whole name the caller gives (its first 30 characters) in sight, not its end.
  widgets::DimensionaCaixa(txtNome, 30, 30);
  txtNome->installEventFilter(this);
  linhaNome->addWidget(txtNome);
  layout->addLayout(linhaNome);
  cmdOK = new QPushButton(QStringLiteral("OK"), this);
  cmdOK->setObjectName(QStringLiteral("cmdOK"));
  cmdOK->setDefault(true);  // Enter on it, or anywhere the fields leave the key, confirms
  layout->addWidget(cmdOK, 0, Qt::AlignRight);
  connect(cmdOK, &QPushButton::clicked, this, &frmDocumentoNotaPaulista::cmdOK_Click);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void frmDocumentoNotaPaulista::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  ok_ = false;
  if (tipo == QLatin1String("CPF")) {
    optDocto[0]->setChecked(true);
    tdbNumDocto->setMascara(QString::fromLatin1(kMascaraCpf));
  } else if (tipo == QLatin1String("CNPJ")) {
    optDocto[1]->setChecked(true);
    tdbNumDocto->setMascara(QString::fromLatin1(kMascaraCnpj));
  } else {
    // No kind yet: the digits bare, up to a CNPJ's, until their count tells which it is.
    for (QRadioButton* o : optDocto) {
      o->setAutoExclusive(false);
      o->setChecked(false);
      o->setAutoExclusive(true);
    }
    tdbNumDocto->setMascara(QString::fromLatin1(kMascaraLivre));
  }
  tdbNumDocto->setTexto(documento);
  txtNome->setText(nome_cliente);
  txtNome->setCursorPosition(0);
  // A buyer the sale already knows is confirmed by one key; the fields stay a Tab or a click
  // away. A buyer to be typed starts from the kind of document.
  if (!documento.isEmpty()) cmdOK->setFocus(Qt::OtherFocusReason);
  else optDocto[0]->setFocus(Qt::OtherFocusReason);
}

void frmDocumentoNotaPaulista::optDocto_Click(int index) {
  const QString digitos = tdbNumDocto->valor();
  tdbNumDocto->setMascara(QString::fromLatin1(index == 0 ? kMascaraCpf : kMascaraCnpj));
  tdbNumDocto->setTexto(digitos);
}

bool frmDocumentoNotaPaulista::mascaraDosDigitos() {
  const qsizetype n = tdbNumDocto->valor().size();
  if (n != 11 && n != 14) return false;
  const int i = n == 11 ? 0 : 1;
  optDocto[i]->setChecked(true);
  tdbNumDocto->setMascara(QString::fromLatin1(i == 0 ? kMascaraCpf : kMascaraCnpj));
  return true;
}

void frmDocumentoNotaPaulista::cmdOK_Click() {
  const QString digitos = tdbNumDocto->valor();
  if (!digitos.isEmpty()) {
    if (!mascaraDosDigitos()) {
      ui::messages().show(QStringLiteral("O documento do comprador tem ") + QString::number(digitos.size()) +
                              QStringLiteral(" dígitos: informe o CPF (11 dígitos) ou o CNPJ (14 dígitos)."),
                          ui::Exclamation, QStringLiteral("Tipo Documento"));
      tdbNumDocto->setFocus();
      return;
    }
    if (!(digitos.size() == 11 ? Ver_cgccpf::dvcpf(digitos, true) : Ver_cgccpf::dvcgc(digitos, true))) {
      tdbNumDocto->setFocus();
      return;
    }
  }
  documento = tdbNumDocto->texto();
  nome_cliente = txtNome->text();
  ok_ = true;
  accept();
}

void frmDocumentoNotaPaulista::done(int r) {
  if (!ok_) {
    documento.clear();
    nome_cliente.clear();
  }
  QDialog::done(r);
}

bool frmDocumentoNotaPaulista::eventFilter(QObject* o, QEvent* e) {
  if (o == tdbNumDocto && e->type() == QEvent::FocusOut) mascaraDosDigitos();
  if (e->type() == QEvent::KeyPress) {
    const int tecla = static_cast<QKeyEvent*>(e)->key();
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
      if (o == optDocto[0] || o == optDocto[1]) tdbNumDocto->setFocus();
      else if (o == tdbNumDocto) {
        mascaraDosDigitos();
        txtNome->setFocus();
      }
      else if (o == txtNome) cmdOK->setFocus();
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}
