#pragma once
// The number box: Brazilian digits (decimal comma, grouping point, an optional sign), shown
// in its field's format ("###,###,##0.00") once left. A text that is not such a number, a
// value beyond the box's limit, or a negative value where none is allowed is refused (see
// CaixaTipada); the value is read exactly, rounded to the format's decimals (halves away
// from zero, as the format shows it). A value set by code is kept exact (to the ten-thousandth)
// while the box shows it in its format, until the text is typed over, so computed fields
// do not round what they hand on. The numeric keypad's point types the decimal comma.

#include "platform/vb/Currency.h"
#include "platform/widgets/CaixaTipada.h"

#include <optional>

class CaixaNumero : public CaixaTipada {
  Q_OBJECT
 public:
  explicit CaixaNumero(QWidget* pai = nullptr, const QString& formato = QStringLiteral("###,###,##0.00"));

  void setFormato(const QString& formato);
  const QString& formato() const { return formato_; }
  // The decimals the format shows.
  int casas() const { return casas_; }
  // The largest magnitude accepted (default 999.999.999.999,99).
  void setMaximo(double maximo) { maximo_ = maximo; }
  double maximo() const { return maximo_; }
  void setNegativos(bool permite) { negativos_ = permite; }

  // The value; nothing when the box is empty or its text is refused.
  std::optional<double> valor() const;
  std::optional<vb::Currency> dinheiro() const;
  // The value, or Null when the box is empty or its text is refused.
  QVariant valorVariant() const;
  // Shows a value in the format; Null or an invalid value clears the box.
  void setValor(const QVariant& v);
  void setDinheiro(vb::Currency v);
  // The value, 0 when the box is empty or its text is refused (what the entry rules compute with).
  vb::Currency valorOuZero() const { return dinheiro().value_or(vb::Currency()); }

 protected:
  QVariant chaveValor() const override;
  void textoMudou() override;
  QString erroDoTexto() const override;
  void reformata() override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  enum class Leitura { Valor, NaoNumero, Excede, Negativo };
  Leitura le(vb::Currency* valor = nullptr, bool arredonda = true) const;

  QString formato_;
  int casas_ = 2;
  double maximo_ = 999999999999.99;
  bool negativos_ = true;
  std::optional<vb::Currency> exato_;  // the value set by code, while its text stands
  QString textoExato_, formatoExato_;  // the text shown for exato_ and the format it came from
  bool porCodigo_ = false;
};

// Money: exact amounts in the format "###,###,##0.00".
class CaixaDinheiro : public CaixaNumero {
  Q_OBJECT
 public:
  explicit CaixaDinheiro(QWidget* pai = nullptr) : CaixaNumero(pai, QStringLiteral("###,###,##0.00")) {}
};

// Quantities: three decimals, "###,##0.000".
class CaixaQuantidade : public CaixaNumero {
  Q_OBJECT
 public:
  explicit CaixaQuantidade(QWidget* pai = nullptr) : CaixaNumero(pai, QStringLiteral("###,##0.000")) {}
};

// A typed number in any box, "1.234,5" or "1234.5"; 0 when empty or unreadable. A number box
// is read through its own rule.
double NumeroDaCaixa(const QLineEdit* e);
// A typed amount, exact; 0 when empty or unreadable.
vb::Currency DinheiroDaCaixa(const QLineEdit* e);
