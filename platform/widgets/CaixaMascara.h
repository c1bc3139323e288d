#pragma once
// A masked entry box read in two forms: its value, the bare digits, and its text with the
// mask's literals. The mask is written as the system writes it ("999.999.999-99",
// "99999\-999"); a digit place may stay empty, so a box typed in part keeps what was typed.

#include "platform/widgets/CaixaTipada.h"

// A text box named as the window's control, with an entry limit when limite > 0.
QLineEdit* CaixaTexto(QWidget* pai, const char* nome, int limite = 0);

class CaixaMascara : public CaixaTipada {
  Q_OBJECT
  // The digits, as the windows that set a number box by name write it ("value").
  Q_PROPERTY(QString value READ valor WRITE setTexto)
 public:
  explicit CaixaMascara(QWidget* pai = nullptr);

  void setMascara(const QString& mascara);
  const QString& mascara() const { return mascara_; }
  // The digits typed.
  QString valor() const;
  // The text with the mask's literals; empty when no digit is typed.
  QString texto() const;
  // Shows a value: its digits fill the mask's places in order.
  void setTexto(const QString& texto);
  // No digit typed.
  bool vazia() const override;

 signals:
  // The user asks the box for its next number (a double-click); the window that owns the
  // numbering answers it.
  void proximoNumero();

 protected:
  // A box with every place typed is selected whole; one typed in part or empty is not.
  bool selecionaAoEntrar() const override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  // A click past what was typed puts the cursor right after it, so the digits fill the mask
  // from its first empty place (a click into an empty date box starts at the day).
  void mousePressEvent(QMouseEvent* e) override;
  // Given the focus by the program (a window opening on it, a refusal sending the cursor back),
  // the same: the keys typed next fill it, as after Tab.
  void focusInEvent(QFocusEvent* e) override;

 private:
  // The cursor no further than the next place to type.
  void cursorNoProximoLugar();
  QString mascara_;
};
