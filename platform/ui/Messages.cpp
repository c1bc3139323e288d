#include "platform/ui/Messages.h"

#include <utility>

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>

namespace ui {

int LarguraTituloProprio(const QString& titulo) {
  const QFontMetrics fm(QApplication::font());
  return fm.horizontalAdvance(titulo) * 5 / 4 + 4 * fm.height() * 2;
}

int WidgetMessageService::show(const QString& text, int style, const QString& title) {
  QMessageBox box;
  box.setText(text);
  box.setWindowTitle(title.isEmpty() ? QApplication::applicationName() : title);
  switch (style & 0xF0) {
    case Critical: box.setIcon(QMessageBox::Critical); break;
    case Question: box.setIcon(QMessageBox::Question); break;
    case Exclamation: box.setIcon(QMessageBox::Warning); break;
    case Information: box.setIcon(QMessageBox::Information); break;
    default: box.setIcon(QMessageBox::NoIcon); break;
  }
  struct B { QMessageBox::StandardButton b; int code; };
  QList<B> buttons;
  switch (style & 0x0F) {
    case OKCancel: buttons = {{QMessageBox::Ok, OK}, {QMessageBox::Cancel, Cancel}}; break;
    case AbortRetryIgnore:
      buttons = {{QMessageBox::Abort, Abort}, {QMessageBox::Retry, Retry}, {QMessageBox::Ignore, Ignore}};
      break;
    case YesNoCancel:
      buttons = {{QMessageBox::Yes, Yes}, {QMessageBox::No, No}, {QMessageBox::Cancel, Cancel}};
      break;
    case YesNo: buttons = {{QMessageBox::Yes, Yes}, {QMessageBox::No, No}}; break;
    case RetryCancel: buttons = {{QMessageBox::Retry, Retry}, {QMessageBox::Cancel, Cancel}}; break;
    default: buttons = {{QMessageBox::Ok, OK}}; break;
  }
  QMessageBox::StandardButtons set;
  for (const auto& b : buttons) set |= b.b;
  box.setStandardButtons(set);
  int def = (style & DefaultButton3) ? 2 : (style & DefaultButton2) ? 1 : 0;
  if (def < buttons.size()) box.setDefaultButton(buttons[def].b);
  // Once the box has laid itself out (its setters rebuild the layout): a short text leaves it
  // narrower than its title, so a row as wide as the title needs.
  if (auto* g = qobject_cast<QGridLayout*>(box.layout())) {
    int largura = LarguraTituloProprio(box.windowTitle());
    if (const QScreen* s = QGuiApplication::primaryScreen()) largura = qMin(largura, s->availableGeometry().width() / 2);
    g->addItem(new QSpacerItem(largura, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), g->rowCount(), 0, 1, g->columnCount());
  }
  int pressed = box.exec();
  for (const auto& b : buttons)
    if (pressed == b.b) return b.code;
  // Closed with Escape or the close box: the cancel-like button, else the first.
  for (const auto& b : buttons)
    if (b.code == Cancel || b.code == No) return b.code;
  return buttons.first().code;
}

void WidgetMessageService::beep() { QApplication::beep(); }

QString WidgetMessageService::inputBox(const QString& prompt, const QString& title, const QString& padrao) {
  bool ok = false;
  const QString t = QInputDialog::getText(nullptr, title.isEmpty() ? QApplication::applicationName() : title, prompt,
                                          QLineEdit::Normal, padrao, &ok);
  return ok ? t : QString();
}

QString WidgetMessageService::inputBoxOculto(const QString& prompt, const QString& title) {
  bool ok = false;
  const QString t = QInputDialog::getText(nullptr, title.isEmpty() ? QApplication::applicationName() : title, prompt,
                                          QLineEdit::Password, QString(), &ok);
  return ok ? t : QString();
}

namespace {
std::shared_ptr<MessageService>& currentMessages() {
  static std::shared_ptr<MessageService> s = std::make_shared<WidgetMessageService>();
  return s;
}
}  // namespace

MessageService& messages() { return *currentMessages(); }

std::shared_ptr<MessageService> setMessageService(std::shared_ptr<MessageService> s) {
  auto prev = currentMessages();
  currentMessages() = s ? std::move(s) : std::make_shared<WidgetMessageService>();
  return prev;
}

namespace {
int& naHora() {
  static int n = 0;
  return n;
}
}  // namespace

AvisosNaHora::AvisosNaHora() { ++naHora(); }
AvisosNaHora::~AvisosNaHora() { --naHora(); }

class AvisosAdiados::Servico : public MessageService {
 public:
  Servico(std::shared_ptr<MessageService> destino, std::function<bool()> adia)
      : destino_(std::move(destino)), adia_(std::move(adia)) {}
  int show(const QString& text, int style, const QString& title) override {
    if ((style & 0x0F) == OKOnly && naHora() == 0 && adia_()) {
      guardados_.append({text, style, title});
      return OK;
    }
    solta();
    return destino_->show(text, style, title);
  }
  void beep() override { destino_->beep(); }
  QString inputBox(const QString& prompt, const QString& title, const QString& padrao) override {
    solta();
    return destino_->inputBox(prompt, title, padrao);
  }
  QString inputBoxOculto(const QString& prompt, const QString& title) override {
    solta();
    return destino_->inputBoxOculto(prompt, title);
  }
  QList<AvisosAdiados::Colhido> colhe() {
    QList<AvisosAdiados::Colhido> l;
    for (const Guardado& g : std::exchange(guardados_, {})) l.append({g.texto, g.titulo});
    return l;
  }
  void solta() {
    while (!guardados_.isEmpty()) {
      const Guardado g = guardados_.takeFirst();
      destino_->show(g.texto, g.estilo, g.titulo);
    }
  }

 private:
  struct Guardado {
    QString texto;
    int estilo;
    QString titulo;
  };
  std::shared_ptr<MessageService> destino_;
  std::function<bool()> adia_;
  QList<Guardado> guardados_;
};

AvisosAdiados::AvisosAdiados(std::function<bool()> adia) {
  anterior_ = currentMessages();
  servico_ = std::make_shared<Servico>(anterior_, std::move(adia));
  currentMessages() = servico_;
}

AvisosAdiados::~AvisosAdiados() {
  if (currentMessages() == servico_) currentMessages() = anterior_;
  servico_->solta();
}

void AvisosAdiados::solta() { servico_->solta(); }
QList<AvisosAdiados::Colhido> AvisosAdiados::colhe() { return servico_->colhe(); }

}  // namespace ui
