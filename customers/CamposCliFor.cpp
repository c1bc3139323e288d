#include "customers/CamposCliFor.h"

#include "common/FuncoesDiv.h"
#include "platform/ui/Screen.h"
#include "platform/vb/Error.h"
#include "platform/widgets/CaixaData.h"
#include "platform/widgets/CaixaMascara.h"
#include "platform/widgets/CaixaNumero.h"
#include "platform/widgets/KitJanela.h"

#include <QComboBox>
#include <QDate>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QValidator>

#include <algorithm>

namespace clientes_p {

const QString kQuebra = QString(QChar(10)) + QChar(13);
const QString kLegenda = QStringLiteral("Cadastro de Clientes");
const QString kSemLinhas = QStringLiteral("Não existem linhas para esta condição.");

void ponteiro(int p) { ui::screen().setMousePointer(p); }

double numero(const QLineEdit* e) {
  return NumeroDaCaixa(e);
}

QVariant dinheiro(const QLineEdit* e) {
  return DinheiroDaCaixa(e);
}

QVariant dataDe(const QLineEdit* e) {
  const QString t = e->text().trimmed();
  if (FuncoesDiv::SoNumeros(t).isEmpty()) return QVariant(QMetaType(QMetaType::QDate));
  const QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
  if (!d.isValid()) throw vb::Error(vb::ErrTypeMismatch, QStringLiteral("Data inválida: ") + t);
  return d;
}

QString dataTexto(const QVariant& v) {
  if (v.isNull() || !v.isValid()) return {};
  const QDate d = v.toDate();
  return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QVariant textoOuNulo(const QString& t) { return t.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(t); }

QLineEdit* caixa(QWidget* pai, const char* nome, int limite) { return CaixaTexto(pai, nome, limite); }

// A label whose buddy is its field: messages about the field name it by the label.
QLabel* rotuloDe(const QString& texto, QWidget* campo, QWidget* pai) {
  auto* l = new QLabel(texto, pai);
  if (campo) l->setBuddy(campo);
  return l;
}

CaixaData* caixaData(QWidget* pai, const char* nome) { return widgets::Novo<CaixaData>(nome, pai); }

CaixaMascara* mascarada(QWidget* pai, const char* nome, const QString& mascara) {
  return widgets::Mascara(nome, mascara, pai);
}

QComboBox* lista(QWidget* pai, const char* nome, bool editavel) {
  QComboBox* c = widgets::Combo(nome, pai);
  c->setEditable(editavel);
  if (editavel) c->setInsertPolicy(QComboBox::NoInsert);
  return c;
}

namespace {
// A state is two letters: a letter typed where two (or more) already stand, none of them
// selected, starts the state again instead of adding to it (a state the city or the postal code
// proposed is typed over, never after). A state written by the program stays as it is.
class DigitaUF : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() != QEvent::KeyPress) return false;
    auto* c = static_cast<QComboBox*>(o);
    const auto* k = static_cast<QKeyEvent*>(e);
    QLineEdit* l = c->lineEdit();
    if (!l || k->text().isEmpty() || !k->text().at(0).isPrint() ||
        (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
      return false;
    if (!l->hasSelectedText() && l->text().size() >= 2) l->clear();
    return false;
  }
};

// What a person pastes into a state box replaces the state there when it is one or two letters
// (in capitals); anything else is refused and the box keeps what it had. A text the program
// writes stays as it is (a foreign state of more letters).
class ColaUF : public QValidator {
 public:
  explicit ColaUF(QLineEdit* l) : QValidator(l) {
    connect(l, &QLineEdit::textChanged, this, [this](const QString& t) { anterior_ = t; });
  }
  State validate(QString& texto, int& pos) const override {
    if (texto.size() <= 2) return Acceptable;
    const qsizetype inseridos = texto.size() - anterior_.size();
    if (inseridos <= 0 || pos < inseridos) return Invalid;
    const QString colado = texto.mid(pos - inseridos, inseridos).trimmed();
    if (colado.isEmpty() || colado.size() > 2 || !std::all_of(colado.begin(), colado.end(), [](QChar c) { return c.isLetter(); }))
      return Invalid;
    texto = colado.toUpper();
    pos = int(texto.size());
    return Acceptable;
  }

 private:
  QString anterior_;
};
}  // namespace

QComboBox* listaUF(QWidget* pai, const char* nome) {
  QComboBox* c = lista(pai, nome, true);
  c->addItems(FuncoesDiv::UFs());
  c->setCurrentIndex(-1);
  c->installEventFilter(new DigitaUF(c));
  // No state is completed from a letter behind the person's back ("P" is not PA).
  c->setCompleter(nullptr);
  c->lineEdit()->setValidator(new ColaUF(c->lineEdit()));
  return c;
}

// The chosen entry of a state box: a list entry whose text is the box's text, also when it was
// typed over the entry the list had (the box stores it in capitals).
bool ufEscolhida(const QComboBox* c) {
  return !c->currentText().isEmpty() && c->findText(c->currentText(), Qt::MatchFixedString) >= 0;
}

}  // namespace clientes_p
