#include "platform/widgets/CaixaData.h"

#include <QDateTime>

CaixaData::CaixaData(QWidget* pai) : CaixaMascara(pai) {
  setMascara(QStringLiteral("99/99/9999"));
  setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 16);
}

std::optional<QDate> CaixaData::data() const {
  if (vazia()) return std::nullopt;
  const QString t = text();
  if (t != textoLido_ || textoLido_.isNull()) {
    dataLida_ = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
    textoLido_ = t;
  }
  if (!dataLida_.isValid()) return std::nullopt;
  return dataLida_;
}

QVariant CaixaData::valorVariant() const {
  const auto d = data();
  return d ? QVariant(QDateTime(*d, QTime(0, 0))) : QVariant();
}

void CaixaData::setData(const QVariant& v) {
  QDate d;
  if (v.isValid() && !v.isNull()) {
    if (v.typeId() == QMetaType::QDateTime)
      d = v.toDateTime().date();
    else if (v.typeId() == QMetaType::QDate)
      d = v.toDate();
    else
      d = QDate::fromString(v.toString().left(10), Qt::ISODate);
    if (!d.isValid()) d = QDate::fromString(v.toString().left(10), QStringLiteral("dd/MM/yyyy"));
  }
  if (!d.isValid()) {
    clear();
    return;
  }
  setText(d.toString(QStringLiteral("dd/MM/yyyy")));
}

QString CaixaData::erroDoTexto() const {
  if (data()) return {};
  return QStringLiteral("A data de \"%1\" não é válida.").arg(rotulo());
}
