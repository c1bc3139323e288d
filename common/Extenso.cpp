#include "common/Extenso.h"

#include "platform/vb/Convert.h"
#include "platform/vb/Error.h"

#include <cmath>
#include <limits>

namespace Extenso {

namespace {

const char* const kUnidades[] = {"", "Um", "Dois", "Três", "Quatro", "Cinco", "Seis", "Sete", "Oito", "Nove", "Dez",
                                 "Onze", "Doze", "Treze", "Quatorze", "Quinze", "Dezesseis", "Dezessete", "Dezoito",
                                 "Dezenove"};
const char* const kDezenas[] = {"", "", "Vinte", "Trinta", "Quarenta", "Cinquenta", "Sessenta", "Setenta", "Oitenta",
                                "Noventa"};
const char* const kCentenas[] = {"", "Cento", "Duzentos", "Trezentos", "Quatrocentos", "Quinhentos", "Seiscentos",
                                 "Setecentos", "Oitocentos", "Novecentos"};

struct Classe { const char* singular; const char* plural; const char* singularSem; const char* pluralSem; };
const Classe kClasses[] = {
    {" Quatrilhão", " Quatrilhões", " Quatrilhao", " Quatrilhoes"},
    {" Trilhão", " Trilhões", " Trilhao", " Trilhoes"},
    {" Bilhão", " Bilhões", " Bilhao", " Bilhoes"},
    {" Milhão", " Milhões", " Milhao", " Milhoes"},
    {" Mil", " Mil", " Mil", " Mil"},
    {" ", " ", " ", " "},
};

QString unidade(int i, bool acentuado) {
  if (i == 3 && !acentuado) return QStringLiteral("Tres");
  return QString::fromUtf8(kUnidades[i]);
}

constexpr double kLimite = 1e16;

}  // namespace

QString NumeroExtenso(qint64 numero, bool acentuado) {
  if (numero < 1 || static_cast<double>(numero) > kLimite) return QStringLiteral(" ");
  const QString campo = QString::number(numero).rightJustified(18, ' ');
  auto digito = [&](int pos) { const QChar c = campo[pos]; return c == ' ' ? 0 : c.digitValue(); };
  QString r;
  for (int g = 1; g <= 6; ++g) {
    const int base = 3 * g - 3;
    const int c = digito(base), d = digito(base + 1), u = digito(base + 2);
    const int v = c * 100 + d * 10 + u;
    if (v == 0) continue;
    if (v == 100) r += QStringLiteral("Cem");
    else if (c != 0) r += QString::fromUtf8(kCentenas[c]);
    if (d != 0) {
      if (c != 0) r += QStringLiteral(" e ");
      if (d >= 2) {
        r += QString::fromUtf8(kDezenas[d]);
        if (u != 0) r += " e " + unidade(u, acentuado);
      } else {
        r += unidade(10 + u, acentuado);
      }
    } else if (u != 0) {
      if (c != 0) r += QStringLiteral(" e ");
      r += unidade(u, acentuado);
    }
    const Classe& k = kClasses[g - 1];
    r += QString::fromUtf8(v > 1 ? (acentuado ? k.plural : k.pluralSem) : (acentuado ? k.singular : k.singularSem));
    r += QStringLiteral(" e ");
  }
  return r.left(r.size() - 3);
}

QString ValorExtenso(const QString& valorTexto, bool acentuado, const QString& unidadeNome, const QString& unidadesNome,
                     const QString& centavo, const QString& centavos, double valor) {
  if (valor < 0.01 || valor > kLimite) return QStringLiteral(" ");
  const double inteiro = vb::Val(valorTexto.left(valorTexto.size() - 3));
  // Integer parts beyond 32 bits cannot be spelled: say so rather than spell a wrong number.
  if (inteiro > std::numeric_limits<qint32>::max())
    throw vb::Error(vb::ErrOverflow, QStringLiteral("Valor grande demais para ser escrito por extenso."));
  const qint64 parteInteira = static_cast<qint64>(inteiro);
  const int centavosValor = static_cast<int>(vb::Val(valorTexto.right(2)));
  const double junta = valorTexto.size() < 13 ? 0 : vb::Val(valorTexto.mid(12, 4));
  QString r;
  if (parteInteira != 0) {
    r = NumeroExtenso(parteInteira, acentuado) + (junta != 0 ? QStringLiteral(" de ") : QStringLiteral(" ")) +
        (parteInteira > 1 ? unidadesNome : unidadeNome);
  }
  if (centavosValor != 0) {
    if (parteInteira != 0) r += QStringLiteral(" e ");
    r += NumeroExtenso(centavosValor, acentuado) + (centavosValor > 1 ? centavos : centavo);
  }
  return r;
}

}  // namespace Extenso
