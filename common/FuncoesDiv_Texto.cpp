// Text, number and date conversions for fixed-width records, printer texts and SQL.

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"

#include "platform/vb/Convert.h"
#include "platform/vb/Variant.h"

#include <QDate>

namespace FuncoesDiv {

namespace {

QString preenche(QString texto, int largura) {
  texto = texto.trimmed();
  while (texto.size() < largura) texto.prepend('0');
  return texto;
}

}  // namespace

QString ZerosEsquerda(const QVariant& numero, short tamanho) {
  const double d = vb::CDbl(numero);  // raises the conversion error for anything not numeric
  return preenche(QString::number(d, 'g', 15), tamanho);
}

QString ZerosEsquerdaTexto(const QVariant& valor, short tamanho) { return preenche(vb::CStr(valor), tamanho); }

QString CompletaEspacos(const QVariant& valor, short tamanho) {
  const QString t = (vb::IsNull(valor) || vb::IsEmpty(valor)) ? QString() : vb::CStr(valor).trimmed();
  if (t.size() > tamanho) return t.left(tamanho);
  return t.leftJustified(tamanho, ' ');
}

QString RetiraAcentos(const QString& texto) {
  static const struct { const char16_t* de; QChar para; } tabela[] = {
      {u"áãâäÁÃÂÄ", 'A'}, {u"çÇ", 'C'}, {u"éêëÉÊË", 'E'}, {u"íîïÍÎÏ", 'I'}, {u"óõôöÓÕÔÖ", 'O'}, {u"úûüÚÛÜ", 'U'},
  };
  QString r = texto;
  for (QChar& c : r)
    for (const auto& linha : tabela)
      if (QStringView(linha.de).contains(c)) {
        c = linha.para;
        break;
      }
  return r.toUpper();
}

QString SoNumeros(const QString& texto) {
  QString r;
  for (QChar c : texto)
    if (c >= '0' && c <= '9') r += c;
  return r;
}

QString RetiraEspacos(const QString& texto) {
  QString r;
  for (int i = 0; i < texto.size(); ++i) {
    if (texto[i] != ' ') {
      r += texto[i];
    } else if (i + 1 < texto.size()) {
      r += texto[++i];  // the character after a blank is kept, whatever it is
    }
  }
  return r;
}

const QStringList& UFs() {
  static const QStringList ufs = {"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO", "MA", "MG", "MS", "MT", "PA",
                                  "PB", "PE", "PI", "PR", "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"};
  return ufs;
}

short IndiceUF(const QString& uf) { return static_cast<short>(UFs().indexOf(uf)); }

QString NomeMes(const QDate& data) {
  static const char* const meses[] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                                      "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
  const int m = data.month();
  return (m >= 1 && m <= 12) ? QString::fromUtf8(meses[m - 1]) : QString();
}

QString InverteDiaMes(const QString& data) { return data.mid(3, 2) + "/" + data.mid(0, 2) + "/" + data.mid(6, 4); }

int MinutosHHMMSS(int minutos) { return (minutos / 60) * 10000 + (minutos % 60) * 100; }

short ContaNivel(const QString& conta) {
  QString c = conta;
  if (!c.endsWith('.')) c += '.';
  short nivel = 0;
  for (QChar ch : c) {
    if (ch == ' ' || ch == '_') break;
    if (ch == '.') ++nivel;
  }
  return nivel;
}

QString DescStatusCliFor(short status) {
  switch (status) {
    case 0: return QStringLiteral("Fornecedor Ativo");
    case 1: return QStringLiteral("Fornecedor Bloqueado");
    case 2: return QStringLiteral("Cliente/Fornecedor Ativo");
    case 3: return QStringLiteral("Cliente/Fornecedor Bloqueado");
    case 4: return QStringLiteral("Cliente Ativo");
    case 5: return QStringLiteral("Cliente Bloqueado");
    default: return QStringLiteral("sem status");
  }
}

double ContaContabilProduto(short empresa, short estab, const QString& produto) {
  strSql = " select pc_codigo from " + NomeTabela(QStringLiteral("produtos_detalhe")) +
           " where emp_codigo = " + QString::number(empresa) + " and est_codigo = " + QString::number(estab) +
           " and prod_codigo = ? ";
  db::Recordset rs;
  if (!abretabela(rs, strSql, cnnBanco, 1, {produto})) return 0;
  if (rs.Eof()) return 0;
  const QVariant v = rs.value(QStringLiteral("pc_codigo"));
  return vb::IsNull(v) ? 0 : vb::CDbl(v);
}

}  // namespace FuncoesDiv
