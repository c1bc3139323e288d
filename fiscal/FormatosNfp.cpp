#include "fiscal/FormatosNfp.h"

#include "platform/vb/Cp1252.h"

#include <QDateTime>
#include <QRegularExpression>
#include <algorithm>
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
  // A value with a fraction, as read: the field cannot take it.
  auto fracao = [&](QString lido) {
    lido.replace(QLatin1Char('.'), QLatin1Char(','));
    falha(campo, QStringLiteral("o valor %1 tem fração; o campo numérico leva só dígitos").arg(lido));
  };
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
      if (!std::isfinite(d)) falha(campo, QStringLiteral("\"%1\" não é um número").arg(valor.toString()));
      if (d != std::trunc(d)) fracao(QString::number(d, 'g', 15));
      if (std::fabs(d) >= 9007199254740992.0) falha(campo, QStringLiteral("número grande demais"));
      n = qint64(d);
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
      if (m.captured(2).count(QLatin1Char('0')) != m.captured(2).size()) fracao(t);
      n = t.left(t.indexOf(QLatin1Char('.'))).toLongLong(&ok);  // whole: kept exact past 15 digits
      if (!ok) falha(campo, QStringLiteral("número grande demais"));
    }
  }
  const auto f = FormataNumero(n, largura);
  if (!f)
    falha(campo, n < 0 ? QStringLiteral("número negativo %1").arg(n)
                       : QStringLiteral("o número %1 não cabe em %2 posições").arg(n).arg(largura));
  linha_.append(*f);
  return *this;
}

void MontagemNfp::digitos(int campo, const QByteArray& campoFormatado, int largura, const QString& lido) {
  const bool ok = campoFormatado.size() == largura &&
                  std::all_of(campoFormatado.cbegin(), campoFormatado.cend(), [](char c) { return c >= '0' && c <= '9'; });
  if (!ok)
    falha(campo, QStringLiteral("\"%1\" não é %2").arg(lido, largura == 8 ? QStringLiteral("uma data") : QStringLiteral("uma hora")));
  linha_.append(campoFormatado);
}

MontagemNfp& MontagemNfp::data(int campo, const QString& textoData) {
  const QString t = textoData.trimmed();
  digitos(campo, t.isEmpty() ? QByteArray(8, '0') : FormataData(t), 8, t);
  return *this;
}

MontagemNfp& MontagemNfp::hora(int campo, const QVariant& valor) {
  const QString t = valor.isNull() ? QString() : valor.toString().trimmed();
  digitos(campo, t.isEmpty() ? QByteArray(6, '0') : FormataHora(t), 6, t);
  return *this;
}

}  // namespace ArquivoNfp
