#pragma once
// The date box: "dd/mm/yyyy" typed through the mask "99/99/9999"; a date typed in part or
// impossible ("31/02/2026") is refused (see CaixaTipada), an empty box holds no date.

#include "platform/widgets/CaixaMascara.h"

#include <QDate>
#include <optional>

class CaixaData : public CaixaMascara {
  Q_OBJECT
 public:
  explicit CaixaData(QWidget* pai = nullptr);

  // The date; nothing when the box is empty or its text is refused.
  std::optional<QDate> data() const;
  // The date at midnight, or Null when the box is empty or its text is refused.
  QVariant valorVariant() const;
  // Shows a date (a QDate, a QDateTime or an ISO text); Null or an invalid date clears the box.
  void setData(const QVariant& v);

 protected:
  QString erroDoTexto() const override;

 private:
  // The last text read and its date: a sale's lines read the same date on every line.
  mutable QString textoLido_;
  mutable QDate dataLida_;
};
