#include "fiscal/FormatosNfp.h"

#include "platform/vb/Cp1252.h"

#include <QDateTime>
#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace ArquivoNfp {

QByteArray FormataAlfa(const QString& texto, int largura) {
  QByteArray b = vb::toCp1252(texto).left(largura);
  if (b.size() < largura) b.append(QByteArray(largura - b.size(), ' '));
  return b;
}

namespace {
std::optional<QByteArray> zerosAEsquerda(const QByteArray& t, int largura) {
  if (t.size() > largura) return std::nullopt;
  return QByteArray(largura - t.size(), '0') + t;
}
}  // namespace

std::optional<QByteArray> FormataNumero(qint64 numero, int largura) {
  if (numero < 0) return std::nullopt;
  return zerosAEsquerda(QByteArray::number(numero), largura);
}

std::optional<QByteArray> FormataNumeroDecimal(double numero, int largura) {
  if (!(numero >= 0) || !std::isfinite(numero)) return std::nullopt;
  // At most 15 significant digits, no grouping, the comma before the fraction. A value so
  // large or small that it would need an exponent has no plain text and does not fit.
  QByteArray t = QByteArray::number(numero, 'g', 15);
  if (t.contains('e')) return std::nullopt;
  t.replace('.', ',');
  return zerosAEsquerda(t, largura);
}

QByteArray FormataData(const QString& data) {
  if (data.isEmpty()) return QByteArray(8, ' ');
  return FormataAlfa(data.mid(6, 4) + data.mid(3, 2) + data.mid(0, 2), 8);
}

QByteArray FormataHora(const QString& hora) {
  if (hora.isEmpty()) return QByteArray(6, ' ');
  QString t = hora;
  t.remove(QLatin1Char(':'));
  return vb::toCp1252(t);
}

QString TextoDataNfp(const QVariant& valor) {
  if (!valor.isValid() || valor.isNull()) return {};
  const auto formato = QStringLiteral("dd/MM/yyyy");
  switch (valor.typeId()) {
    case QMetaType::QDate: return valor.toDate().toString(formato);
    case QMetaType::QDateTime: return valor.toDateTime().toString(formato);
    default: break;
  }
  const QString t = valor.toString().trimmed();
  if (t.isEmpty()) return {};
  // An ISO text (SQLite keeps timestamps so): its date part.
  const QDate iso = QDate::fromString(t.left(10), Qt::ISODate);
  if (iso.isValid() && t.size() >= 10 && t.at(4) == QLatin1Char('-')) return iso.toString(formato);
  return t;
}

QString SemPontuacaoNfp(const QString& texto) {
  QString t = texto;
  t.remove(QLatin1Char('/')).remove(QLatin1Char('-')).remove(QLatin1Char('.'));
  return t;
}

namespace {
QString textoErroNfp(const QString& registro, int campo, const QString& chave, const QString& motivo) {
  return QStringLiteral("Registro %1, campo %2 (%3): %4").arg(registro).arg(campo).arg(chave, motivo);
}
}  // namespace

ErroRegistroNfp::ErroRegistroNfp(const QString& registro, int campo, const QString& chave, const QString& motivo)
    : std::runtime_error(textoErroNfp(registro, campo, chave, motivo).toStdString()),
      texto_(textoErroNfp(registro, campo, chave, motivo)) {}

MontagemNfp::MontagemNfp(const char* registro, QString chave)
    : registro_(QString::fromLatin1(registro)), chave_(std::move(chave)), linha_(registro) {}

MontagemNfp& MontagemNfp::literal(const char* texto) {
  linha_.append(texto);
  return *this;
}

MontagemNfp& MontagemNfp::alfa(int, const QString& texto, int largura) {
  linha_.append(FormataAlfa(texto, largura));
  return *this;
}

MontagemNfp& MontagemNfp::alfa(int campo, const QVariant& valor, int largura) {
  return alfa(campo, valor.isNull() ? QString() : valor.toString(), largura);
}

void MontagemNfp::falha(int campo, const QString& motivo) const { throw ErroRegistroNfp(registro_, campo, chave_, motivo); }

MontagemNfp& MontagemNfp::numero(int campo, const QVariant& valor, int largura, std::optional<qint64> substituto) {
  qint64 n = 0;
  std::optional<double> fracionario;
  const bool nulo = !valor.isValid() || valor.isNull();
  switch (nulo ? QMetaType::UnknownType : valor.typeId()) {
    case QMetaType::UnknownType:
      if (!substituto) falha(campo, QStringLiteral("valor nulo"));
      n = *substituto;
      break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
      n = valor.toLongLong();
      break;
    case QMetaType::ULongLong:
      if (valor.toULongLong() > quint64(std::numeric_limits<qint64>::max())) falha(campo, QStringLiteral("número grande demais"));
      n = valor.toLongLong();
      break;
    case QMetaType::Double:
    case QMetaType::Float: {
      // SQLite hands a stored real back as a double: a whole one is written as an integer.
      const double d = valor.toDouble();
      if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9007199254740992.0) n = qint64(d);
      else fracionario = d;
      break;
    }
    default: {
      // Texts, and the decimal forms drivers give for numeric columns ("12.000", "12.5").
      const QString t = valor.toString().trimmed();
      if (t.isEmpty()) {
        if (!substituto) falha(campo, QStringLiteral("valor vazio"));
        n = *substituto;
        break;
      }
      bool ok = false;
      n = t.toLongLong(&ok);
      if (ok) break;
      static const QRegularExpression decimal(QStringLiteral("^-?([0-9]+)\\.([0-9]+)$"));
      const QRegularExpressionMatch m = decimal.match(t);
      if (!m.hasMatch()) falha(campo, QStringLiteral("\"%1\" não é um número").arg(t));
      const QString fracao = m.captured(2);
      if (fracao.count(QLatin1Char('0')) == fracao.size()) {
        n = t.left(t.indexOf(QLatin1Char('.'))).toLongLong(&ok);  // whole: kept exact past 15 digits
        if (!ok) falha(campo, QStringLiteral("número grande demais"));
      } else {
        fracionario = t.toDouble();
      }
    }
  }
  const auto f = fracionario ? FormataNumeroDecimal(*fracionario, largura) : FormataNumero(n, largura);
  if (!f) {
    const QString texto = fracionario ? QString::number(*fracionario, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','))
                                      : QString::number(n);
    falha(campo, (fracionario ? *fracionario < 0 : n < 0)
                     ? QStringLiteral("número negativo %1").arg(texto)
                     : QStringLiteral("o número %1 não cabe em %2 posições").arg(texto).arg(largura));
  }
  linha_.append(*f);
  return *this;
}

MontagemNfp& MontagemNfp::data(int, const QString& textoData) {
  linha_.append(FormataData(textoData));
  return *this;
}

MontagemNfp& MontagemNfp::hora(int, const QVariant& valor) {
  // A time longer than its six places is cut: the line keeps its width.
  QByteArray h = FormataHora(valor.isNull() ? QString() : valor.toString()).left(6);
  linha_.append(h + QByteArray(6 - h.size(), ' '));
  return *this;
}

}  // namespace ArquivoNfp
