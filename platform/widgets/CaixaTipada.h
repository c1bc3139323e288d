#pragma once
// The typed input boxes share this base: a text box that knows the name of its field, can
// be required, says what is wrong with its text (empty when it holds a valid value), and
// refuses a wrong text when it is left or when its record is saved, with a message naming
// the field, through the message service. The change signal fires on every change of the
// value, by the user or by code, and not when a new text holds the same value (a number
// shown again in its format, the same value set twice). A box that takes the focus (Tab,
// Enter, a click or a move of the program) has its whole text selected, so the next keys
// replace a value the window proposed or one just refused.

#include <QLineEdit>
#include <initializer_list>

class CaixaTipada : public QLineEdit {
  Q_OBJECT
 public:
  explicit CaixaTipada(QWidget* pai = nullptr);

  // The field's name in messages; empty: the text of the label whose buddy the box is,
  // else its objectName.
  void setRotulo(const QString& rotulo) { rotulo_ = rotulo; }
  QString rotulo() const;
  // A required box refuses an empty text.
  void setObrigatorio(bool obrigatorio) { obrigatorio_ = obrigatorio; }
  bool obrigatorio() const { return obrigatorio_; }
  // True when the box shows no value (blank, or a mask with none of its places typed).
  virtual bool vazia() const;

  // What is wrong with the text, as the message says it; empty when the value is valid.
  QString erro() const;
  bool valida() const { return erro().isEmpty(); }
  // Valid, or the message shown and the focus given back to the box; false then.
  bool consiste();

 signals:
  // Every change of the value, by the user or by code.
  void Change();

 protected:
  // What the change signal compares: the text unless the kind reads a value from it.
  virtual QVariant chaveValor() const { return text(); }
  // Called on every change of the text before the value is compared.
  virtual void textoMudou() {}
  // Compares the value with the last one and raises Change when it differs.
  void comparaValor();
  // The kind's own check of a text that is not empty; empty when valid.
  virtual QString erroDoTexto() const { return {}; }
  // A valid value just left: shown again in the kind's format.
  virtual void reformata() {}
  // Whether the text is selected as the box takes the focus (a masked box partly typed puts
  // the cursor at its first blank instead).
  virtual bool selecionaAoEntrar() const { return true; }
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;

 private:
  void avisa(const QString& erro);

  QString rotulo_;
  QVariant chave_ = QString();
  bool obrigatorio_ = false;
  bool avisando_ = false;
};

// Selects the box's whole text, now and once more after the event being handled (a click
// places the cursor after the focus arrived).
void SelecionaTexto(QLineEdit* e);

// True unless one of the boxes is a typed box whose text is refused (entry aids that
// compute from boxes skip a refused text).
bool CaixasValidas(std::initializer_list<const QLineEdit*> caixas);

// Each enabled, editable typed box under `raiz` checked in turn: the first that refuses
// shows its message and takes the focus; false then.
bool ConsisteCaixas(QWidget* raiz);
