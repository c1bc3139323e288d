#pragma once
// The fiscal file as the tax authority's program reads it, written from the public layout of
// the records (not from the code that writes them): every record's fields with their start,
// width and kind, and a check of a whole file against it. Numeric fields (N) are digits only;
// alphanumeric ones (X) any byte but the line end. Lines end in CR LF, the records come in
// the layout's order and the signature line EAD is the last one.

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QStringList>

namespace layoutnfp {

struct CampoLayout {
  int inicio;   // 1-based position
  int largura;
  char tipo;    // 'N' or 'X'
};

struct RegistroLayout {
  const char* tipo;
  QList<CampoLayout> campos;
  int largura() const { return campos.isEmpty() ? 0 : campos.last().inicio + campos.last().largura - 1; }
};

// Type, printer's fabrication number, additional fiscal-memory letter, model, user's order
// number: the block that opens E12 to E21.
inline QList<CampoLayout> blocoEcf() { return {{1, 3, 'X'}, {4, 20, 'X'}, {24, 1, 'X'}, {25, 20, 'X'}, {45, 2, 'N'}}; }

inline QList<CampoLayout> comBloco(const QList<CampoLayout>& resto) { return blocoEcf() + resto; }

// In the order the file carries them.
inline const QList<RegistroLayout>& Registros() {
  static const QList<RegistroLayout> r{
      // Software house and application.
      {"E00", {{1, 3, 'X'}, {4, 20, 'X'}, {24, 1, 'X'}, {25, 2, 'N'}, {27, 7, 'X'}, {34, 20, 'X'}, {54, 20, 'X'},
               {74, 6, 'N'}, {80, 2, 'N'}, {82, 14, 'N'}, {96, 14, 'N'}, {110, 14, 'N'}, {124, 40, 'X'},
               {164, 40, 'X'}, {204, 10, 'X'}, {214, 42, 'X'}, {256, 42, 'X'}}},
      // The printer and the range of the file.
      {"E01", {{1, 3, 'X'}, {4, 20, 'X'}, {24, 1, 'X'}, {25, 7, 'X'}, {32, 20, 'X'}, {52, 20, 'X'}, {72, 10, 'X'},
               {82, 8, 'N'}, {90, 6, 'N'}, {96, 3, 'N'}, {99, 14, 'N'}, {113, 3, 'X'}, {116, 6, 'N'}, {122, 6, 'N'},
               {128, 8, 'N'}, {136, 8, 'N'}, {144, 8, 'X'}, {152, 15, 'X'}}},
      // The taxpayer using the printer; its last field is the user's order number.
      {"E02", {{1, 3, 'X'}, {4, 20, 'X'}, {24, 1, 'X'}, {25, 20, 'X'}, {45, 14, 'N'}, {59, 14, 'X'}, {73, 40, 'X'},
               {113, 120, 'X'}, {233, 8, 'N'}, {241, 6, 'N'}, {247, 6, 'N'}, {253, 18, 'N'}, {271, 2, 'N'}}},
      // Z reduction.
      {"E12", comBloco({{47, 6, 'N'}, {53, 6, 'N'}, {59, 6, 'N'}, {65, 8, 'N'}, {73, 8, 'N'}, {81, 6, 'N'},
                        {87, 14, 'N'}, {101, 1, 'X'}})},
      // Partial totalisers of the reduction.
      {"E13", comBloco({{47, 6, 'N'}, {53, 7, 'X'}, {60, 13, 'N'}})},
      // Fiscal coupon.
      {"E14", comBloco({{47, 6, 'N'}, {53, 6, 'N'}, {59, 8, 'N'}, {67, 14, 'N'}, {81, 13, 'N'}, {94, 1, 'X'},
                        {95, 13, 'N'}, {108, 1, 'X'}, {109, 14, 'N'}, {123, 1, 'X'}, {124, 13, 'N'}, {137, 1, 'X'},
                        {138, 40, 'X'}, {178, 14, 'N'}})},
      // Coupon item.
      {"E15", comBloco({{47, 6, 'N'}, {53, 6, 'N'}, {59, 3, 'N'}, {62, 14, 'X'}, {76, 100, 'X'}, {176, 7, 'N'},
                        {183, 3, 'X'}, {186, 8, 'N'}, {194, 8, 'N'}, {202, 8, 'N'}, {210, 14, 'N'}, {224, 7, 'X'},
                        {231, 1, 'X'}, {232, 7, 'N'}, {239, 13, 'N'}, {252, 13, 'N'}, {265, 1, 'X'}, {266, 1, 'N'},
                        {267, 1, 'N'}})},
      // Other documents.
      {"E16", comBloco({{47, 6, 'N'}, {53, 6, 'N'}, {59, 6, 'N'}, {65, 4, 'N'}, {69, 6, 'N'}, {75, 2, 'X'},
                        {77, 8, 'N'}, {85, 6, 'N'}})},
      // Means of payment of a coupon.
      {"E21", comBloco({{47, 6, 'N'}, {53, 6, 'N'}, {59, 6, 'N'}, {65, 15, 'X'}, {80, 13, 'N'}, {93, 1, 'X'},
                        {94, 13, 'N'}})},
      // Signature: 256 hexadecimal digits.
      {"EAD", {{1, 3, 'X'}, {4, 256, 'X'}}},
  };
  return r;
}

inline bool soDigitos(const QByteArray& b) {
  for (char c : b)
    if (c < '0' || c > '9') return false;
  return !b.isEmpty();
}

// The faults of one line (without its line end) of a known type; empty when it fits.
inline QStringList ConfereLinha(const QByteArray& linha, int numero = 0) {
  QStringList f;
  const QString onde = QStringLiteral("linha %1 (%2)").arg(numero).arg(QString::fromLatin1(linha.left(3)));
  for (const RegistroLayout& r : Registros()) {
    if (linha.left(3) != r.tipo) continue;
    if (linha.size() != r.largura()) {
      f << onde + QStringLiteral(": largura %1, o registro tem %2").arg(linha.size()).arg(r.largura());
      return f;
    }
    for (int i = 0; i < r.campos.size(); ++i) {
      const CampoLayout& c = r.campos[i];
      const QByteArray v = linha.mid(c.inicio - 1, c.largura);
      if (c.tipo == 'N' && !soDigitos(v))
        f << onde + QStringLiteral(": campo %1 (posições %2-%3) numérico com \"%4\"")
                        .arg(i + 1)
                        .arg(c.inicio)
                        .arg(c.inicio + c.largura - 1)
                        .arg(QString::fromLatin1(v));
    }
    if (QByteArray(r.tipo) == "EAD") {
      const QByteArray hex = linha.mid(3);
      if (QByteArray::fromHex(hex).toHex() != hex.toLower()) f << onde + QStringLiteral(": assinatura não hexadecimal");
    }
    return f;
  }
  f << onde + QStringLiteral(": tipo de registro desconhecido");
  return f;
}

// The faults of a whole file: every line ends in CR LF and fits its record, the records come
// in the layout's order, and the EAD line is the last and only one.
inline QStringList ConfereArquivo(const QByteArray& arquivo) {
  QStringList f;
  if (!arquivo.endsWith("\r\n")) f << QStringLiteral("o arquivo não termina em CR LF");
  QMap<QByteArray, int> ordem;
  for (int i = 0; i < Registros().size(); ++i) ordem.insert(Registros()[i].tipo, i);
  const QList<QByteArray> linhas = arquivo.left(arquivo.size() - (arquivo.endsWith("\r\n") ? 2 : 0)).split('\n');
  int anterior = -1, eads = 0;
  for (int i = 0; i < linhas.size(); ++i) {
    QByteArray l = linhas[i];
    if (i + 1 < linhas.size()) {
      if (!l.endsWith('\r')) f << QStringLiteral("linha %1 sem CR antes do LF").arg(i + 1);
      l.chop(1);
    }
    if (l.contains('\r')) f << QStringLiteral("linha %1 com CR no meio").arg(i + 1);
    f << ConfereLinha(l, i + 1);
    const int pos = ordem.value(l.left(3), -1);
    if (pos < 0) continue;
    if (pos < anterior) f << QStringLiteral("linha %1 (%2) fora de ordem").arg(i + 1).arg(QString::fromLatin1(l.left(3)));
    anterior = std::max(anterior, pos);
    if (l.startsWith("EAD")) {
      ++eads;
      if (i + 1 != linhas.size()) f << QStringLiteral("o registro EAD não é a última linha");
    }
  }
  if (eads != 1) f << QStringLiteral("%1 registros EAD").arg(eads);
  return f;
}

}  // namespace layoutnfp
