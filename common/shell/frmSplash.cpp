#include "common/shell/frmSplash.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "common/shell/Programa.h"
#include "platform/ui/Messages.h"

#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>

using namespace FuncoesDiv;

namespace {
// Twips of the design to pixels (15 twips a pixel).
constexpr int px(int twips) { return twips / 15; }

QLabel* rotulo(QWidget* pai, const char* nome, const QString& texto, double pontos, bool negrito, bool italico,
               const QColor& cor, int x, int y) {
  auto* l = new QLabel(texto, pai);
  l->setObjectName(QString::fromLatin1(nome));
  QFont f(QStringLiteral("Liberation Sans"));
  f.setPointSizeF(pontos);
  f.setBold(negrito);
  f.setItalic(italico);
  l->setFont(f);
  QPalette p = l->palette();
  p.setColor(QPalette::WindowText, cor);
  l->setPalette(p);
  l->setAttribute(Qt::WA_TranslucentBackground);
  l->move(px(x), px(y));
  l->adjustSize();
  return l;
}
}  // namespace

frmSplash::frmSplash(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmSplash"));
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  setFixedSize(px(7110), px(5310));
  const QColor navy(0, 0, 128), preto(0, 0, 0), vermelho(128, 0, 0);
  lblAbout0 = rotulo(this, "lblAbout(0)", QStringLiteral("Vesk-R2"), 32.25, true, true, navy, 120, 570);
  lblProductName = rotulo(this, "lblProductName", QStringLiteral("Tarnel"), 32.25, true, false, navy, 120, 1185);
  lblCompanyProduct = rotulo(this, "lblCompanyProduct", QStringLiteral("Kvo Informática"), 18, true, false, navy, 120, 1980);
  lblPlatform = rotulo(this, "lblPlatform", QStringLiteral("Windows 9x/Me/2000/XP"), 15.75, true, false, preto, 3180, 3240);
  lblVersion = rotulo(this, "lblVersion", QString(), 12, true, false, preto, 5970, 3600);
  lblLicenseTo = rotulo(this, "lblLicenseTo", QString(), 9, true, false, navy, 120, 120);
  lblLicenseTo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  lblLicenseTo->setGeometry(px(120), px(120), width() - px(240), px(300));
  lblCompany = rotulo(this, "lblCompany", QStringLiteral("Kvo Informática - (11) 0000-0000"), 8.25, true, false,
                      vermelho, 3720, 4305);
  lblCompany->resize(px(3285), px(210));
}

void frmSplash::Form_Load() {
  lblVersion->setText(QStringLiteral("Versão ") + Shell::Versao());
  lblVersion->adjustSize();
  // Right-aligned: its right edge stays where the design puts it.
  lblVersion->move(width() - px(240) - lblVersion->width(), lblVersion->y());
  lblPlatform->move(width() - px(240) - lblPlatform->width(), lblPlatform->y());
  lblLicenseTo->clear();
  strSql = " select emp_razao from " + NomeTabela(QStringLiteral("empresa")) + " where emp_codigo = " +
           QString::number(intEmpresa);
  if (!abretabela(adoRSAux, strSql, cnnBanco, 1)) return;
  if (adoRSAux.Eof()) return;
  lblLicenseTo->setText(QStringLiteral("Licenciado para ") + NuloTexto(adoRSAux.value(QStringLiteral("emp_razao"))));
}

void frmSplash::paintEvent(QPaintEvent*) {
  QPainter p(this);
  QLinearGradient g(rect().topLeft(), rect().bottomRight());
  g.setColorAt(0, QColor(255, 255, 192));
  g.setColorAt(1, QColor(192, 255, 255));
  p.fillRect(rect(), g);
  p.setPen(QColor(0, 0, 128));
  p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void frmSplash::keyPressEvent(QKeyEvent* e) {
  const Qt::KeyboardModifiers m = e->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
  if (e->key() == Qt::Key_F1 && m == (Qt::ControlModifier | Qt::ShiftModifier)) {
    ui::messages().show(QStringLiteral("(frmSplash) / Geral"), ui::Information, QStringLiteral("Nome do form e Modulo"));
    return;
  }
  if (!e->text().isEmpty() && blnConectado) accept();
}
