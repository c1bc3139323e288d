#include "platform/inscricao/InscricaoEstadual.h"

#include <initializer_list>
#include <vector>

namespace inscricao {

namespace {

// A registration's digits, both as text (for lengths and fixed parts) and as numbers.
struct NumeroIe {
  QString texto;
  std::vector<int> d;
  qsizetype size() const { return texto.size(); }
  bool comeca(std::initializer_list<const char*> prefixos) const {
    for (const char* p : prefixos)
      if (texto.startsWith(QLatin1String(p))) return true;
    return false;
  }
  // The digits from `inicio` (0-based) as one number.
  qlonglong valor(qsizetype inicio, qsizetype tamanho) const { return texto.mid(inicio, tamanho).toLongLong(); }
};

// The weighted sum of the digits from `inicio` (0-based), one weight per digit, left to right.
int ieSoma(const NumeroIe& n, std::initializer_list<int> pesos, size_t inicio = 0) {
  int soma = 0;
  size_t i = inicio;
  for (int p : pesos) soma += n.d[i++] * p;
  return soma;
}

// The usual mapping: 11 minus the remainder, 0 when the remainder is 0 or 1.
int ieModulo11(int soma) {
  const int r = soma % 11;
  return r < 2 ? 0 : 11 - r;
}

// 11 minus the remainder, less 10 when that is 10 or 11 (so a remainder of 0 gives 1).
int ieModulo11Menos10(int soma) {
  const int dv = 11 - soma % 11;
  return dv > 9 ? dv - 10 : dv;
}

// Ten times the sum, modulo 11; a remainder of 10 gives 0.
int ieDezVezes(int soma) {
  const int r = (10 * soma) % 11;
  return r == 10 ? 0 : r;
}

// The rightmost digit of the remainder.
int ieRestoUltimo(int soma) { return soma % 11 % 10; }

constexpr std::initializer_list<int> kPesos8 = {9, 8, 7, 6, 5, 4, 3, 2};

// Nine digits, the last a modulus-11 check digit over the first eight with weights 9 to 2.
bool ieNoveModulo11(const NumeroIe& n) { return n.size() == 9 && ieModulo11(ieSoma(n, kPesos8)) == n.d[8]; }

// Acre and the Federal District: 13 digits, two modulus-11 check digits.
bool ieTrezeDoisDigitos(const NumeroIe& n, const char* prefixo) {
  return n.size() == 13 && n.comeca({prefixo}) &&
         ieModulo11(ieSoma(n, {4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2})) == n.d[11] &&
         ieModulo11(ieSoma(n, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2})) == n.d[12];
}

bool ieAC(const NumeroIe& n) { return ieTrezeDoisDigitos(n, "01"); }
bool ieDF(const NumeroIe& n) { return ieTrezeDoisDigitos(n, "07"); }

bool ieAL(const NumeroIe& n) {
  // Company types of both published lists (0, 3, 5, 7, 8 and also 1, 6, 9).
  return n.size() == 9 && n.comeca({"24"}) && QStringLiteral("01356789").contains(n.texto[2]) &&
         ieDezVezes(ieSoma(n, kPesos8)) == n.d[8];
}

bool ieAP(const NumeroIe& n) {
  if (n.size() != 9 || !n.comeca({"03"})) return false;
  const qlonglong base = n.valor(0, 8);
  int p = 0, d = 0;
  if (base < 3000001) return false;
  if (base <= 3017000) {
    p = 5;
  } else if (base <= 3019022) {
    p = 9;
    d = 1;
  }
  const int dv = 11 - (p + ieSoma(n, kPesos8)) % 11;
  return (dv == 10 ? 0 : dv == 11 ? d : dv) == n.d[8];
}

bool ieAM(const NumeroIe& n) {
  if (n.size() != 9) return false;
  const int soma = ieSoma(n, kPesos8);
  return (soma < 11 ? 11 - soma : ieModulo11(soma)) == n.d[8];
}

bool ieBA(const NumeroIe& n) {
  if (n.size() != 8 && n.size() != 9) return false;
  const int base = int(n.size()) - 2;
  const int escolha = n.d[n.size() == 8 ? 0 : 1];
  const bool modulo10 = escolha <= 5 || escolha == 8;
  auto digito = [&](int soma) {
    if (!modulo10) return ieModulo11(soma);
    const int r = soma % 10;
    return r == 0 ? 0 : 10 - r;
  };
  // The last digit first, over the base; then the one before it, over the base and the last.
  int soma = 0;
  for (int i = 0; i < base; ++i) soma += n.d[i] * (base + 1 - i);
  const int ultimo = digito(soma);
  soma = ultimo * 2;
  for (int i = 0; i < base; ++i) soma += n.d[i] * (base + 2 - i);
  return ultimo == n.d[base + 1] && digito(soma) == n.d[base];
}

bool ieGO(const NumeroIe& n) {
  if (n.size() != 9) return false;
  const int inicio = int(n.valor(0, 2));
  if (inicio != 10 && inicio != 11 && (inicio < 20 || inicio > 29)) return false;
  const int r = ieSoma(n, kPesos8) % 11;
  const qlonglong base = n.valor(0, 8);
  if (r == 1) {
    // The older numbers of this range took 1; one base is accepted with either digit.
    if (base == 11094402) return n.d[8] == 0 || n.d[8] == 1;
    return n.d[8] == (base >= 10103105 && base <= 10119997 ? 1 : 0);
  }
  return (r == 0 ? 0 : 11 - r) == n.d[8];
}

bool ieMT(const NumeroIe& n) {
  // The nine-digit form is the eleven-digit one without its two leading zeros.
  if (n.size() == 9) return ieNoveModulo11(n);
  return n.size() == 11 && ieModulo11(ieSoma(n, {3, 2, 9, 8, 7, 6, 5, 4, 3, 2})) == n.d[10];
}

bool ieMG(const NumeroIe& n) {
  if (n.size() != 13) return false;
  // First digit: a zero after the municipality code, weights 1 and 2 alternately, the digits of
  // the products added, up to the next ten.
  std::vector<int> comZero(n.d.begin(), n.d.begin() + 3);
  comZero.push_back(0);
  comZero.insert(comZero.end(), n.d.begin() + 3, n.d.begin() + 11);
  int soma = 0;
  for (size_t i = 0; i < comZero.size(); ++i) {
    const int produto = comZero[i] * (i % 2 == 0 ? 1 : 2);
    soma += produto / 10 + produto % 10;
  }
  const int primeiro = (10 - soma % 10) % 10;
  return primeiro == n.d[11] && ieModulo11(ieSoma(n, {3, 2, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2})) == n.d[12];
}

bool iePR(const NumeroIe& n) {
  return n.size() == 10 && ieModulo11(ieSoma(n, {3, 2, 7, 6, 5, 4, 3, 2})) == n.d[8] &&
         ieModulo11(ieSoma(n, {4, 3, 2, 7, 6, 5, 4, 3, 2})) == n.d[9];
}

bool iePE(const NumeroIe& n) {
  if (n.size() == 9)
    return ieModulo11(ieSoma(n, {8, 7, 6, 5, 4, 3, 2})) == n.d[7] && ieModulo11(ieSoma(n, kPesos8)) == n.d[8];
  return n.size() == 14 && ieModulo11Menos10(ieSoma(n, {5, 4, 3, 2, 1, 9, 8, 7, 6, 5, 4, 3, 2})) == n.d[13];
}

bool ieRN(const NumeroIe& n) {
  if (!n.comeca({"20"})) return false;
  if (n.size() == 9) return ieDezVezes(ieSoma(n, kPesos8)) == n.d[8];
  return n.size() == 10 && ieDezVezes(ieSoma(n, {10, 9, 8, 7, 6, 5, 4, 3, 2})) == n.d[9];
}

bool ieRJ(const NumeroIe& n) { return n.size() == 8 && ieModulo11(ieSoma(n, {2, 7, 6, 5, 4, 3, 2})) == n.d[7]; }

bool ieRS(const NumeroIe& n) {
  return n.size() == 10 && ieModulo11(ieSoma(n, {2, 9, 8, 7, 6, 5, 4, 3, 2})) == n.d[9];
}

bool ieRO(const NumeroIe& n) {
  // The old form leaves its municipality code out of the sum.
  if (n.size() == 9) return ieModulo11Menos10(ieSoma(n, {6, 5, 4, 3, 2}, 3)) == n.d[8];
  return n.size() == 14 && ieModulo11Menos10(ieSoma(n, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2})) == n.d[13];
}

bool ieRR(const NumeroIe& n) {
  return n.size() == 9 && n.comeca({"24"}) && ieSoma(n, {1, 2, 3, 4, 5, 6, 7, 8}) % 9 == n.d[8];
}

bool ieSP(const NumeroIe& n) {
  return n.size() == 12 && ieRestoUltimo(ieSoma(n, {1, 3, 4, 5, 6, 7, 8, 10})) == n.d[8] &&
         ieRestoUltimo(ieSoma(n, {3, 2, 10, 9, 8, 7, 6, 5, 4, 3, 2})) == n.d[11];
}

// The rural producer form without its "P": eight digits, the check digit, three property digits.
bool ieSPRural(const NumeroIe& n) {
  return n.size() == 12 && ieRestoUltimo(ieSoma(n, {1, 3, 4, 5, 6, 7, 8, 10})) == n.d[8];
}

bool ieTO(const NumeroIe& n) {
  if (n.size() == 9) return ieNoveModulo11(n);
  if (n.size() != 11) return false;
  const QString tipo = n.texto.mid(2, 2);
  if (tipo != QLatin1String("01") && tipo != QLatin1String("02") && tipo != QLatin1String("03") &&
      tipo != QLatin1String("99"))
    return false;
  const int soma = n.d[0] * 9 + n.d[1] * 8 + ieSoma(n, {7, 6, 5, 4, 3, 2}, 4);
  return ieModulo11(soma) == n.d[10];
}

struct RegraUf {
  const char* uf;
  bool (*valida)(const NumeroIe&);
};

const RegraUf kRegrasUf[] = {
    {"AC", ieAC},
    {"AL", ieAL},
    {"AM", ieAM},
    {"AP", ieAP},
    {"BA", ieBA},
    {"CE", ieNoveModulo11},
    {"DF", ieDF},
    {"ES", ieNoveModulo11},
    {"GO", ieGO},
    {"MA", [](const NumeroIe& n) { return n.comeca({"12"}) && ieNoveModulo11(n); }},
    {"MG", ieMG},
    {"MS", [](const NumeroIe& n) { return n.comeca({"28"}) && ieNoveModulo11(n); }},
    {"MT", ieMT},
    {"PA", [](const NumeroIe& n) { return n.comeca({"15", "75"}) && ieNoveModulo11(n); }},
    {"PB", ieNoveModulo11},
    {"PE", iePE},
    {"PI", [](const NumeroIe& n) { return n.comeca({"19"}) && ieNoveModulo11(n); }},
    {"PR", iePR},
    {"RJ", ieRJ},
    {"RN", ieRN},
    {"RO", ieRO},
    {"RR", ieRR},
    {"RS", ieRS},
    {"SC", ieNoveModulo11},
    {"SE", ieNoveModulo11},
    {"SP", ieSP},
    {"TO", ieTO},
};

bool ieSeparador(QChar c) {
  return c == QLatin1Char('.') || c == QLatin1Char('-') || c == QLatin1Char('/') || c == QLatin1Char(' ');
}

}  // namespace

int ConsisteInscricaoEstadual(const QString& numero, const QString& uf) {
  const QString sigla = uf.trimmed().toUpper();
  const RegraUf* regra = nullptr;
  for (const RegraUf& r : kRegrasUf)
    if (sigla == QLatin1String(r.uf)) regra = &r;
  if (!regra) return 1;

  QString texto = numero.trimmed();
  const bool rural = texto.startsWith(QLatin1Char('P'), Qt::CaseInsensitive);
  if (rural) {
    if (sigla != QLatin1String("SP")) return 1;
    texto.remove(0, 1);
  }
  NumeroIe n;
  for (QChar c : texto) {
    if (ieSeparador(c)) continue;
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return 1;
    n.texto += c;
    n.d.push_back(c.unicode() - '0');
  }
  bool zeros = true;
  for (int x : n.d) zeros = zeros && x == 0;
  if (zeros) return 1;  // no digits at all, or a number zero
  return (rural ? ieSPRural(n) : regra->valida(n)) ? 0 : 1;
}

QString DigitosInscricao(const QString& texto) {
  const QString t = texto.trimmed();
  QString r;
  if (t.startsWith(QLatin1Char('P'), Qt::CaseInsensitive)) r += QLatin1Char('P');
  for (QChar c : t)
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) r += c;
  return r;
}

}  // namespace inscricao
