#include "masterdata/atualizacao/CargaAtualizacao.h"

#include "common/FuncoesDiv.h"
#include "platform/db/BatchInsert.h"
#include "platform/db/Connection.h"
#include "platform/db/FalhaBanco.h"
#include "platform/db/Recordset.h"
#include "platform/vb/Cp1252.h"
#include "platform/vb/Currency.h"
#include "platform/vb/Variant.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QStringDecoder>
#include <functional>

namespace Atualizacao {

namespace {

using T = TipoCampo;

const QRegularExpression& numeroCarga() {
  static const QRegularExpression r(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)$"));
  return r;
}

// Whether a text is a whole number as the file writes one: a sign at most, then digits.
bool inteiroDoArquivo(QStringView t) {
  qsizetype i = !t.isEmpty() && (t[0] == u'+' || t[0] == u'-') ? 1 : 0;
  if (i == t.size()) return false;
  for (; i < t.size(); ++i)
    if (t[i] < u'0' || t[i] > u'9') return false;
  return true;
}

// The value of a field of a number, a price or a date; empty cause when it reads.
QVariant valorNumeroOuData(TipoCampo tipo, const QString& texto, QString& causa);

// The value of one field for its column; empty cause when it reads.
QVariant valorCampo(const CampoArquivo& c, QStringView texto, QString& causa) {
  switch (c.tipo) {
    case T::Texto: return texto.toString();
    case T::Ignorado:
    case T::Ausente: return vb::Null();
    case T::InteiroOuVazio:
      if (texto.isEmpty()) return vb::Null();
      [[fallthrough]];
    case T::Inteiro: {
      bool ok = false;
      const qlonglong v = texto.toLongLong(&ok);
      if (!inteiroDoArquivo(texto) || !ok) causa = QStringLiteral("não é um número inteiro");
      return v;
    }
    default: return valorNumeroOuData(c.tipo, texto.toString(), causa);
  }
}

QVariant valorNumeroOuData(TipoCampo tipo, const QString& texto, QString& causa) {
  switch (tipo) {
    case T::Numero: {
      std::optional<vb::Currency> v;
      if (numeroCarga().match(texto).hasMatch()) {
        try {
          v = vb::Currency::tryParse(texto.startsWith(QLatin1Char('+')) ? texto.mid(1) : texto);
        } catch (const vb::Error&) {
        }
      }
      if (!v) causa = QStringLiteral("não é um número");
      return v ? QVariant(*v) : QVariant();
    }
    case T::Preco: {
      std::optional<vb::Currency> v;
      const QString t = texto.trimmed();
      // The regional form only: a point alone is a thousands mark, never a decimal one.
      static const QRegularExpression brasil(QStringLiteral("^-?(\\d{1,3}(\\.\\d{3})+|\\d+)(,\\d+)?$"));
      if (brasil.match(t).hasMatch()) {
        try {
          v = vb::Currency::tryParse(t.contains(QLatin1Char(',')) ? t : t + QStringLiteral(",0"));
        } catch (const vb::Error&) {
        }
      }
      if (!v) causa = texto.isEmpty() ? QStringLiteral("o preço está vazio") : QStringLiteral("não é um preço");
      return v ? QVariant(*v) : QVariant();
    }
    case T::Data: {
      const QDate d = QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"));
      if (!d.isValid()) causa = QStringLiteral("não é uma data dd/mm/aaaa");
      return d;
    }
    default: return {};
  }
}

vb::Error erroLinha(const QString& arquivo, int linha, const QString& causa) {
  return vb::Error(vb::ErrTypeMismatch, QStringLiteral("%1, linha %2: %3").arg(arquivo).arg(linha).arg(causa));
}

QString tabelaCarga(const QString& nome) { return FuncoesDiv::NomeTabela(nome).trimmed(); }

// What a value that read does not fit in its column, as the column is declared (SQLite would
// store it all the same); empty when it fits.
QString foraDaColuna(const db::Connection::ColumnLimit& l, TipoCampo tipo, QStringView texto, const QVariant& valor) {
  if (tipo == T::Texto && l.width >= 0 && texto.size() > l.width)
    return QStringLiteral("tem %1 caracteres; a coluna aceita %2").arg(texto.size()).arg(l.width);
  if ((tipo == T::Inteiro || tipo == T::InteiroOuVazio) && l.integer > 0 && l.integer < 8 && !valor.isNull()) {
    const qlonglong v = valor.toLongLong();
    const qlonglong limite = l.integer == 2 ? 32767 : 2147483647;
    if (v > limite || v < -limite - 1)
      return QStringLiteral("passa do maior número que a coluna aceita (%1)").arg(limite);
  }
  if ((tipo == T::Numero || tipo == T::Preco) && !valor.isNull()) {
    // Rounded to its column, a number would be stored otherwise on each engine: only the
    // digits the column keeps are taken (zeros after the last significant one do not count).
    const QChar marca = tipo == T::Preco ? QLatin1Char(',') : QLatin1Char('.');
    const QString t = texto.trimmed().toString();
    const qsizetype ponto = t.indexOf(marca);
    QString decimais = ponto < 0 ? QString() : t.mid(ponto + 1);
    while (decimais.endsWith(QLatin1Char('0'))) decimais.chop(1);
    // The amounts are kept with four decimals: no column takes more here.
    const int aceita = l.scale >= 0 ? std::min(l.scale, 4) : 4;
    if (decimais.size() > aceita)
      return QStringLiteral("tem %1 casas decimais; a coluna aceita %2").arg(decimais.size()).arg(aceita);
  }
  return {};
}

// How one line's bytes read: plain ASCII, UTF-8 (multi-byte sequences, all valid) or
// Windows-1252 (bytes above 127 that are not UTF-8).
enum class Codificacao { Ascii, Utf8, Cp1252 };

Codificacao codificacaoLinha(QByteArrayView linha) {
  bool alta = false;
  for (char c : linha)
    if (uchar(c) >= 0x80) {
      alta = true;
      break;
    }
  if (!alta) return Codificacao::Ascii;
  // Accented Windows-1252 text almost never reads as valid UTF-8.
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString lido = utf8.decode(linha);
  return utf8.hasError() ? Codificacao::Cp1252 : Codificacao::Utf8;
}

QString nomeCodificacao(Codificacao c) {
  return c == Codificacao::Utf8 ? QStringLiteral("UTF-8") : QStringLiteral("Windows-1252");
}

// The slice a file is read, checked and decoded by, the windows' events served between slices:
// a price table of tens of megabytes in one piece stood the window still for most of a second.
constexpr qsizetype kFatiaLeitura = qsizetype(1) << 20;

// How a line reads, judged field by field: a field of Windows-1252 text beside one of UTF-8
// would read as one valid code page and load garbled, so such a line is refused naming both.
Codificacao codificacaoCampos(const QString& arquivo, int linha, QByteArrayView b) {
  Codificacao vista = Codificacao::Ascii;
  int primeiro = 0;
  int campo = 1;
  qsizetype inicio = 0;
  for (qsizetype i = 0; i <= b.size(); ++i) {
    if (i < b.size() && b[i] != ';') continue;
    const Codificacao c = codificacaoLinha(b.sliced(inicio, i - inicio));
    if (c != Codificacao::Ascii) {
      if (!primeiro) {
        primeiro = campo;
        vista = c;
      } else if (c != vista) {
        throw erroLinha(arquivo, linha,
                        QStringLiteral("o campo %1 está em %2, mas o campo %3 está em %4: a linha mistura codificações; "
                                       "o arquivo deve vir todo em Windows-1252")
                            .arg(campo)
                            .arg(nomeCodificacao(c))
                            .arg(primeiro)
                            .arg(nomeCodificacao(vista)));
      }
    }
    ++campo;
    inicio = i + 1;
  }
  return vista;
}

// One line's text, without its break: a NUL, or a byte Windows-1252 leaves undefined in a
// line that is not UTF-8, refuses it. Answers how the line reads.
Codificacao confereLinha(const QString& arquivo, int linha, QByteArrayView b) {
  for (char c : b)
    if (c == 0) throw erroLinha(arquivo, linha, QStringLiteral("a linha contém o caractere nulo (byte 00)"));
  const Codificacao cod = codificacaoCampos(arquivo, linha, b);
  if (cod == Codificacao::Cp1252)
    for (char ch : b) {
      const uchar c = uchar(ch);
      if (c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D)
        throw erroLinha(arquivo, linha,
                        QStringLiteral("a linha contém o byte %1, que não existe em Windows-1252")
                            .arg(QString::number(c, 16).toUpper()));
    }
  return cod;
}

// The bytes a file must be: Windows-1252 text (no byte-order mark, no NUL, none of the five
// bytes the code page leaves undefined) in lines each ended by CR LF. The encoding is judged
// line by line: a file in UTF-8 is refused, and so is one whose lines disagree, naming the
// first line that reads otherwise than those before it. A file whose last line has no break
// was cut in the transfer. Raises naming the file and the line.
// `vez` is told the bytes checked so far after each slice (at a line's end) of about
// kFatiaLeitura bytes. Answers the lines.
int confereArquivo(const QString& arquivo, const QByteArray& b, const std::function<void(qsizetype)>& vez) {
  if (b.startsWith("\xEF\xBB\xBF"))
    throw erroLinha(arquivo, 1, QStringLiteral("o arquivo começa com a marca de UTF-8 (BOM); ele deve vir em Windows-1252"));
  if (b.startsWith("\xFF\xFE") || b.startsWith("\xFE\xFF"))
    throw erroLinha(arquivo, 1, QStringLiteral("o arquivo está em UTF-16; ele deve vir em Windows-1252"));
  int linha = 1;
  int primeira = 0;  // the first line with accented text
  Codificacao vista = Codificacao::Ascii;
  auto julga = [&](qsizetype inicio, qsizetype fim) {
    const Codificacao c = confereLinha(arquivo, linha, QByteArrayView(b).sliced(inicio, fim - inicio));
    if (c == Codificacao::Ascii) return;
    if (!primeira) {
      primeira = linha;
      vista = c;
    } else if (c != vista) {
      throw erroLinha(arquivo, linha,
                      QStringLiteral("o texto desta linha está em %1, mas o da linha %2 está em %3: o arquivo mistura "
                                     "codificações; ele deve vir todo em Windows-1252")
                          .arg(nomeCodificacao(c))
                          .arg(primeira)
                          .arg(nomeCodificacao(vista)));
    }
  };
  const qsizetype n = b.size();
  qsizetype inicio = 0;
  qsizetype proximaVez = kFatiaLeitura;
  for (qsizetype i = 0; i < n; ++i) {
    const char c = b[i];
    if (c == '\r') {
      if (i + 1 == n || b[i + 1] != '\n') {
        julga(inicio, i);
        throw erroLinha(arquivo, linha, QStringLiteral("a linha termina só com CR; as linhas devem terminar com CR LF"));
      }
      julga(inicio, i);
      ++i;
      ++linha;
      inicio = i + 1;
      if (inicio >= proximaVez && inicio < n) {
        vez(inicio);
        proximaVez = inicio + kFatiaLeitura;
      }
    } else if (c == '\n') {
      julga(inicio, i);
      throw erroLinha(arquivo, linha, QStringLiteral("a linha termina só com LF; as linhas devem terminar com CR LF"));
    }
  }
  if (inicio < n) julga(inicio, n);
  if (vista == Codificacao::Utf8)
    throw erroLinha(arquivo, primeira, QStringLiteral("o texto está em UTF-8; o arquivo deve vir em Windows-1252"));
  if (n > 0 && !b.endsWith("\r\n"))
    throw erroLinha(arquivo, linha, QStringLiteral("a última linha não termina com CR LF: o arquivo veio incompleto"));
  return linha - 1;
}

// Whether the engine refused a row for a key another row holds (SQLite, PostgreSQL).
bool recusaDeChave(const QString& texto) {
  return texto.contains(QLatin1String("UNIQUE constraint failed"), Qt::CaseInsensitive) ||
         texto.contains(QLatin1String("duplicate key value"), Qt::CaseInsensitive) ||
         texto.contains(QLatin1String("unique constraint"), Qt::CaseInsensitive);
}

// The columns of the key the engine names ("UNIQUE constraint failed: t.a, t.b", "Key (a, b)=");
// the table's primary key when it names none.
QStringList colunasDaChave(const QString& texto, db::Connection& cn, const QString& tabela) {
  static const QRegularExpression sqlite(QStringLiteral("UNIQUE constraint failed: ([^\\n]+)"));
  static const QRegularExpression postgres(QStringLiteral("Key \\(([^)]+)\\)="));
  QStringList colunas;
  QRegularExpressionMatch m = sqlite.match(texto);
  if (!m.hasMatch()) m = postgres.match(texto);
  if (m.hasMatch())
    for (QString c : m.captured(1).split(QLatin1Char(','))) {
      c = c.trimmed();
      c = c.mid(c.lastIndexOf(QLatin1Char('.')) + 1).remove(QLatin1Char('"'));
      if (!c.isEmpty()) colunas << c.toLower();
    }
  if (colunas.isEmpty()) {
    try {
      for (const QString& c : cn.primaryKey(tabela)) colunas << c.toLower();
    } catch (const vb::Error&) {
    }
  }
  return colunas;
}

// The refusal of a line whose key another row holds, in the file or in the table: its fields
// by number, column and value, as the other refusals name them.
QString textoChaveRepetida(const QStringList& colunas, const QList<CampoArquivo>& campos, const QStringList& partes,
                           const QString& tabela) {
  QStringList nomes;
  for (const QString& c : colunas)
    for (int i = 0; i < campos.size(); ++i)
      if (campos[i].coluna.compare(c, Qt::CaseInsensitive) == 0)
        nomes << QStringLiteral("%1 (%2) \"%3\"").arg(i + 1).arg(campos[i].coluna, partes.value(i));
  QString lista;
  for (int i = 0; i < nomes.size(); ++i)
    lista += (i == 0 ? QString() : i + 1 == nomes.size() ? QStringLiteral(" e ") : QStringLiteral(", ")) + nomes[i];
  if (nomes.isEmpty())
    return QStringLiteral("a tabela %1 já tem um registro com a chave desta linha, ou ela se repete no arquivo").arg(tabela);
  return QStringLiteral("a tabela %1 já tem um registro com %2 %3, ou a linha se repete no arquivo")
      .arg(tabela, nomes.size() == 1 ? QStringLiteral("o campo") : QStringLiteral("os campos"), lista);
}

}  // namespace

const QList<CampoArquivo>& CamposProdutos() {
  static const QList<CampoArquivo> c = {
      {"prod_codigo", T::Texto},       {"prod_descr", T::Texto},        {"prod_abrev", T::Texto},
      {"prod_ref1", T::Texto},         {"prod_ref2", T::Texto},         {"prod_unidade", T::Texto},
      {"prod_pesoliq", T::Numero},     {"prod_pesobruto", T::Numero},   {"prod_tipo", T::Texto},
      {"prod_calcpeso", T::Inteiro},   {"prod_validade", T::Ignorado},  {"prod_descr_det", T::Texto},
      {"dat_alteracao", T::Data},      {"prod_classe_terap", T::Texto}, {"prod_portaria", T::Ignorado},
      {"prod_abc_farma", T::Texto},    {"prod_brasindice", T::Texto},   {"prod_uso_continuo", T::Texto},
      {"prod_registro_ms", T::Texto},  {"prod_controlado", T::Texto},   {"prod_qtde_emb", T::Numero},
      {"prod_formula", T::Texto},      {"esp_codigo", T::Ignorado},     {"pri_codigo", T::Ignorado},
      // A text field of the file for a whole-number column: converted, or the line fails.
      {"prod_ca", T::InteiroOuVazio},  {"prod_tp_comp", T::Texto},
  };
  return c;
}

const QList<CampoArquivo>& CamposDetalhe() {
  static const QList<CampoArquivo> c = {
      {"emp_codigo", T::Inteiro},           {"est_codigo", T::Inteiro},           {"prod_codigo", T::Texto},
      {"dep_codigo", T::InteiroOuVazio},    {"clas_codigo", T::Ignorado},         {"sub_codigo", T::Ignorado},
      {"prod_locp", T::Texto},              {"prod_loch", T::Texto},              {"prod_locv", T::Texto},
      {"prod_cusme", T::Numero},            {"prod_estini", T::Numero},           {"prod_dtestini", T::Data},
      {"prod_estatual", T::Numero},         {"prod_estmin", T::Numero},           {"prod_ultcusme", T::Numero},
      {"prod_situacao", T::Texto},          {"prod_dataultcompra", T::Ignorado},  {"prod_datapencompra", T::Ignorado},
      {"prod_dataantcompra", T::Ignorado},  {"prod_valorultcompra", T::Numero},   {"prod_valorpencompra", T::Numero},
      {"prod_valorantcompra", T::Numero},   {"prod_forultcompra", T::Texto},      {"prod_forpencompra", T::Texto},
      {"prod_forantcompra", T::Texto},      {"prod_classe", T::Texto},            {"pc_codigo", T::Ignorado},
      {"col_codigo", T::Ignorado},          {"prod_ecf", T::Texto},               {"dat_alteracao", T::Data},
      {"prod_cusini", T::Numero},           {"prod_estmax", T::Ignorado},         {"fab_codigo", T::Ignorado},
      {"prod_un_comp", T::Texto},           {"prod_qtde_un_comp", T::Ignorado},   {"prod_comissao", T::Numero},
      {"prod_precompra", T::Ignorado},      {"prod_margem", T::Ignorado},         {"prod_bloq_compra", T::Ignorado},
      {"prod_cst", T::Texto},
  };
  return c;
}

const QList<CampoArquivo>& CamposPrecos() {
  static const QList<CampoArquivo> c = {
      {"emp_codigo", T::Inteiro},  {"est_codigo", T::Inteiro}, {"prod_codigo", T::Texto},
      {"tab_codigo", T::Inteiro},  {"pre_valor", T::Preco},    {"pre_desconto", T::Numero},
      {"dat_alteracao", T::Data},  {"pre_desc_prom", T::Ausente},  {"pre_promocao", T::Ausente},
      {"pre_ini_prom", T::Ausente}, {"pre_fim_prom", T::Ausente},
  };
  return c;
}

const QList<CampoArquivo>& CamposRegras() {
  static const QList<CampoArquivo> c = {{"con_codigo", T::Inteiro}, {"prod_codigo", T::Texto}};
  return c;
}

// The fourteen columns of conveniadas in the table's order; the numbers are whole numbers.
const QList<CampoArquivo>& CamposConveniadas() {
  static const QList<CampoArquivo> c = {
      {"con_codigo", T::Inteiro},     {"con_nome", T::Texto},          {"con_endereco", T::Texto},
      {"con_bairro", T::Texto},       {"con_cep", T::Inteiro},         {"con_cidade", T::Texto},
      {"con_uf", T::Texto},           {"con_cod_conv", T::Inteiro},    {"con_desabilitado", T::Texto},
      {"con_fechamento", T::Inteiro}, {"con_vencimento", T::Inteiro},  {"con_desconto", T::Inteiro},
      {"con_web", T::Inteiro},        {"con_regras", T::Texto},
  };
  return c;
}

namespace {

// A file of the update read whole and checked for its bytes, its lines as views of its text.
struct Leitura {
  QString arquivo;
  QString texto;
  int total = 0;
  int noArquivo = 0;  // the fields a line must hold
  QStringList colunas;
  QList<db::Connection::ColumnLimit> limiteCampo;  // each field's column, looked up once

  // The text of a line by its index from 0.
  QStringView linha(qsizetype indice) const {
    qsizetype inicio = 0;
    for (; indice > 0; --indice) inicio = texto.indexOf(QLatin1String("\r\n"), inicio) + 2;
    return QStringView(texto).mid(inicio, texto.indexOf(QLatin1String("\r\n"), inicio) - inicio);
  }
};

Leitura abreArquivo(db::Connection& cn, const QString& caminho, const QString& tabela, const QList<CampoArquivo>& campos,
                    const Progresso& progresso) {
  Leitura l;
  l.arquivo = QFileInfo(caminho).fileName();
  QFile f(caminho);
  if (!f.open(QIODevice::ReadOnly))
    throw vb::Error(vb::ErrFileNotFound, QStringLiteral("%1: %2").arg(l.arquivo, f.errorString()));
  // Read, checked and decoded a slice at a time, each pass a third of the step.
  const qint64 tamanho = f.size();
  const auto vez = [&](qint64 feito) {
    if (progresso) progresso(l.arquivo, EtapaCarga::Leitura, feito, 3 * tamanho);
  };
  QByteArray bytes;
  bytes.reserve(qsizetype(tamanho));
  for (;;) {
    const QByteArray parte = f.read(4 * kFatiaLeitura);
    if (parte.isEmpty()) break;
    bytes += parte;
    if (bytes.size() < tamanho) vez(bytes.size());
  }
  if (f.error() != QFileDevice::NoError)
    throw vb::Error(vb::ErrFileNotFound, QStringLiteral("%1: %2").arg(l.arquivo, f.errorString()));
  f.close();
  const qint64 lidos = bytes.size();
  l.total = confereArquivo(l.arquivo, bytes, [&](qsizetype feito) { vez(lidos + feito); });
  // The lines are read as views of the file's text, every one ended by CR LF (a single-byte
  // code page: any slice decodes on its own).
  l.texto.reserve(bytes.size());
  for (qsizetype inicio = 0; inicio < bytes.size(); inicio += 4 * kFatiaLeitura) {
    if (inicio > 0) vez(2 * lidos + inicio);
    l.texto += vb::fromCp1252(QByteArrayView(bytes).sliced(inicio, std::min(4 * kFatiaLeitura, bytes.size() - inicio)));
  }
  bytes = QByteArray();  // the text stands for it from here
  const QHash<QString, db::Connection::ColumnLimit> limites = cn.columnLimits(tabelaCarga(tabela));
  for (const CampoArquivo& c : campos) {
    l.noArquivo += c.tipo != T::Ausente;
    l.colunas << c.coluna;
    l.limiteCampo << limites.value(c.coluna.toLower());
  }
  return l;
}

// Every line checked in the file's order, its values handed to `grava` (the line's number
// from 1). A bad line raises naming it, after `antesDaRecusa` (the lines before it written,
// so that a row refused earlier in the file is the one told).
void percorreLinhas(const Leitura& l, const QList<CampoArquivo>& campos,
                    const std::function<void(int n, const QVariantList& valores)>& grava,
                    const std::function<void()>& antesDaRecusa, const Progresso& progresso) {
  auto recusa = [&](int n, const QString& causa) {
    antesDaRecusa();
    return erroLinha(l.arquivo, n, causa);
  };
  QVariantList valores;
  valores.reserve(campos.size());
  if (progresso) progresso(l.arquivo, EtapaCarga::Linhas, 0, l.total);
  qsizetype inicio = 0;
  for (int n = 0; n < l.total; ++n) {
    const qsizetype fim = l.texto.indexOf(QLatin1String("\r\n"), inicio);
    const QStringView linha = QStringView(l.texto).mid(inicio, fim - inicio);
    inicio = fim + 2;
    if (linha.trimmed().isEmpty()) throw recusa(n + 1, QStringLiteral("linha em branco"));
    const QList<QStringView> partes = linha.split(QLatin1Char(';'));
    if (partes.size() < l.noArquivo)
      throw recusa(n + 1, QStringLiteral("a linha tem %1 campos; são necessários %2").arg(partes.size()).arg(l.noArquivo));
    valores.clear();
    for (int i = 0; i < campos.size(); ++i) {
      QString causa;
      const QStringView campo = i < partes.size() ? partes[i] : QStringView();
      valores << valorCampo(campos[i], campo, causa);
      if (causa.isEmpty()) causa = foraDaColuna(l.limiteCampo[i], campos[i].tipo, campo, valores.last());
      if (!causa.isEmpty())
        throw recusa(n + 1, QStringLiteral("campo %1 (%2) %3: \"%4\"")
                                .arg(i + 1)
                                .arg(campos[i].coluna, causa,
                                     campo.size() > 40 ? campo.left(40).toString() + QStringLiteral("...")
                                                       : campo.toString()));
    }
    grava(n + 1, valores);
    if (progresso && (n + 1) % 100 == 0) progresso(l.arquivo, EtapaCarga::Linhas, n + 1, l.total);
  }
}

}  // namespace

int CarregaArquivo(db::Connection& cn, const QString& caminho, const QString& tabela,
                   const QList<CampoArquivo>& campos, const Progresso& progresso) {
  const Leitura l = abreArquivo(cn, caminho, tabela, campos, progresso);
  // Written by the engine's bulk way, many thousand lines a batch (some 200,000 values): a
  // statement per line made the update wait on the server for each, and on PostgreSQL each
  // batch is a subtransaction of its own, which the server tracks the dearer past 64.
  db::BatchInsert insercao(cn, tabelaCarga(tabela), l.colunas, std::max(1000, 200000 / int(campos.size())),
                           db::BatchInsert::Way::Load);
  // A row the engine refuses raises naming its line.
  auto gravando = [&](const std::function<void()>& escrita) {
    try {
      escrita();
    } catch (const vb::Error& e) {
      const qint64 recusada = insercao.failedRow();
      // A key another row holds is told in the system's words, not the engine's.
      const QString motor = e.detail().isEmpty() ? e.description() : e.detail();
      const QString causa =
          recusada >= 0 && recusada < l.total && recusaDeChave(motor)
              ? textoChaveRepetida(colunasDaChave(motor, cn, tabelaCarga(tabela)), campos,
                                   l.linha(recusada).toString().split(QLatin1Char(';')), tabela)
              : e.description();
      throw vb::Error(e.number(),
                      recusada < 0 ? QStringLiteral("%1: %2").arg(l.arquivo, causa)
                                   : QStringLiteral("%1, linha %2: %3").arg(l.arquivo).arg(recusada + 1).arg(causa),
                      e.source(), e.detail());
    }
  };
  percorreLinhas(
      l, campos, [&](int, const QVariantList& valores) { gravando([&] { insercao.add(valores); }); },
      [&] { gravando([&] { insercao.flush(); }); }, progresso);
  gravando([&] { insercao.flush(); });
  if (progresso) progresso(l.arquivo, EtapaCarga::Linhas, l.total, l.total);
  return l.total;
}

namespace {

// Whether a whole-table reload on PostgreSQL may go by a new table swapped in for the old: a
// plain table of this station's user whose end state the swap can make exactly as it was (its
// columns, defaults, checks, indexes, constraints and owned sequences), with nothing that
// names it from outside (views, functions, foreign keys, publications) and nothing the new
// table would lack (grants, triggers, rules, policies, inheritance, storage options, comments).
bool trocaPossivel(db::Connection& cn, const QString& tabela) {
  static const QString sql = QStringLiteral(
      "select c.relkind = 'r' and c.relpersistence = 'p' and c.reloptions is null and c.reltablespace = 0 "
      "and c.relacl is null and not c.relhasrules and not c.relhastriggers and not c.relrowsecurity "
      "and c.relreplident = 'd' and not c.relispartition "
      "and c.relowner = (select oid from pg_roles where rolname = current_user) "
      "and obj_description(c.oid, 'pg_class') is null "
      "and not exists (select 1 from pg_inherits where inhrelid = c.oid or inhparent = c.oid) "
      "and not exists (select 1 from pg_attribute a where a.attrelid = c.oid and a.attnum > 0 and not a.attisdropped "
      "  and (a.attacl is not null or a.attidentity <> '' or a.attgenerated <> '' or a.attoptions is not null "
      "       or coalesce(a.attstattarget, -1) >= 0)) "
      "and not exists (select 1 from pg_constraint k where (k.contype in ('f', 't') "
      "  and (k.conrelid = c.oid or k.confrelid = c.oid)) or (k.conrelid = c.oid and (not k.convalidated "
      "  or exists (select 1 from pg_description d where d.objoid = k.oid)))) "
      "and not exists (select 1 from pg_policy where polrelid = c.oid) "
      "and not exists (select 1 from pg_publication_rel where prrelid = c.oid) "
      "and not exists (select 1 from pg_publication_namespace where pnnspid = c.relnamespace) "
      "and not exists (select 1 from pg_publication where puballtables) "
      "and not exists (select 1 from pg_statistic_ext where stxrelid = c.oid) "
      "and not exists (select 1 from pg_seclabel where objoid = c.oid) "
      "and not exists (select 1 from pg_index i where i.indrelid = c.oid "
      "  and (i.indisclustered or not i.indisvalid or i.indisreplident "
      "       or exists (select 1 from pg_description d where d.objoid = i.indexrelid) "
      "       or exists (select 1 from pg_class x where x.oid = i.indexrelid "
      "                  and (x.reltablespace <> 0 or x.reloptions is not null)))) "
      "and not exists (select 1 from pg_depend d where d.refclassid = 'pg_class'::regclass and d.refobjid = c.oid "
      "  and (d.classid not in ('pg_class'::regclass, 'pg_constraint'::regclass, 'pg_attrdef'::regclass, "
      "                         'pg_type'::regclass) "
      "       or (d.classid = 'pg_class'::regclass "
      "           and not exists (select 1 from pg_class o where o.oid = d.objid and (o.relkind in ('i', 't') "
      "                           or (o.relkind = 'S' and d.deptype = 'a')))))) "
      "from pg_class c where c.oid = ?::regclass");
  try {
    QSqlQuery q = cn.Run(sql, {tabela.toLower()});
    return q.next() && q.value(0).toBool();
  } catch (const vb::Error&) {
    return false;  // a catalog this check cannot read (an older server): the usual way
  }
}

// An index of the table as the catalog defines it, a constraint's (primary key, unique) or not.
struct Indice {
  QString nome, definicao, restricao, definicaoRestricao;
};

// The old table's schema and name and the new table's name, each quoted for SQL.
struct NomesTroca {
  QString esquema, velha, nova;
};

NomesTroca nomesTroca(db::Connection& cn, const QString& nome) {
  QSqlQuery q = cn.Run(QStringLiteral("select quote_ident(n.nspname), quote_ident(c.relname), "
                                      "quote_ident(left(c.relname, 50) || '_carga') "
                                      "from pg_class c join pg_namespace n on n.oid = c.relnamespace "
                                      "where c.oid = ?::regclass"),
                       {nome.toLower()});
  if (!q.next()) throw vb::Error(vb::ErrDatabase, nome);
  return {q.value(0).toString(), q.value(1).toString(), q.value(2).toString()};
}

QString chaveTroca(const QString& nome) { return QStringLiteral("troca de ") + nome.toLower(); }

// A new table of an earlier load of the same transaction, still to be swapped in at the commit,
// dropped with its swap: the load now under way replaces it.
void descartaTrocaPendente(db::Connection& cn, const QString& nome) {
  if (cn.engine() != db::Engine::PostgreSQL || !cn.EsqueceAoConfirmar(chaveTroca(nome))) return;
  const NomesTroca t = nomesTroca(cn, nome);
  cn.Execute(QStringLiteral("drop table %1.%2").arg(t.esquema, t.nova));
}

// The name of the new table's index i until the swap.
QString nomeTemporario(const QString& nova, qsizetype i) { return QStringLiteral("%1_i%2").arg(nova.left(55)).arg(i); }

// A file that replaces every row of its table loaded on PostgreSQL into a new table of the
// same shape without indexes, by one COPY that stores each part as the next lines are checked,
// the indexes then built at once; the new table is swapped in for the old one when the
// caller's transaction commits, in one short exclusive lock, so that the other stations read
// the old rows, not held, until the commit (and this connection too: it reads the old rows
// until its commit). Under a savepoint of its own: false, the database as before, on any fault
// (a bad line, a row or a statement the server refuses), for the usual way to load the file
// and tell the fault as it does. When the old table is held past a short wait at the commit,
// its rows are replaced by the new table's in the usual way. Raises only a cancel.
bool CarregaTrocando(db::Connection& cn, const QString& caminho, const QString& tabela,
                     const QList<CampoArquivo>& campos, const Progresso& progresso) {
  const QString nome = tabelaCarga(tabela);
  if (cn.engine() != db::Engine::PostgreSQL || cn.transactionLevel() == 0 || !trocaPossivel(cn, nome)) return false;
  Leitura l;
  cn.BeginTrans();
  try {
    l = abreArquivo(cn, caminho, tabela, campos, progresso);
    const NomesTroca t = nomesTroca(cn, nome);
    const QString &esquema = t.esquema, &velha = t.velha, &nova = t.nova;
    QSqlQuery q = cn.Run(QStringLiteral("select current_setting('lock_timeout'), current_setting('maintenance_work_mem')"));
    if (!q.next()) throw vb::Error(vb::ErrDatabase, nome);
    const QString esperaAntes = q.value(0).toString(), memoriaAntes = q.value(1).toString();
    q.finish();
    // The indexes as the catalog defines them, each a constraint's (primary key, unique) or
    // not; and the sequences the table's columns own.
    QList<Indice> indices;
    for (q = cn.Run(QStringLiteral("select quote_ident(ci.relname), pg_get_indexdef(i.indexrelid), "
                                   "coalesce(quote_ident(k.conname), ''), coalesce(pg_get_constraintdef(k.oid), '') "
                                   "from pg_index i join pg_class ci on ci.oid = i.indexrelid "
                                   "left join pg_constraint k on k.conindid = i.indexrelid and k.conrelid = i.indrelid "
                                   "where i.indrelid = ?::regclass order by ci.relname"),
                    {nome.toLower()});
         q.next();)
      indices.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()});
    q.finish();
    QList<std::pair<QString, QString>> sequencias;  // the sequence, its column
    for (q = cn.Run(QStringLiteral("select quote_ident(n.nspname) || '.' || quote_ident(s.relname), quote_ident(a.attname) "
                                   "from pg_depend d join pg_class s on s.oid = d.objid and s.relkind = 'S' "
                                   "join pg_namespace n on n.oid = s.relnamespace "
                                   "join pg_attribute a on a.attrelid = d.refobjid and a.attnum = d.refobjsubid "
                                   "where d.classid = 'pg_class'::regclass and d.refclassid = 'pg_class'::regclass "
                                   "and d.refobjid = ?::regclass and d.deptype = 'a'"),
                    {nome.toLower()});
         q.next();)
      sequencias.append({q.value(0).toString(), q.value(1).toString()});
    q.finish();

    const QString qualificada = esquema + QLatin1Char('.') + nova;
    // The same columns, types, collations, defaults (the same sequences behind them), checks
    // and storage; no index yet.
    cn.Execute(QStringLiteral("create table %1 (like %2.%3 including defaults including constraints including storage "
                              "including comments)")
                   .arg(qualificada, esquema, velha));
    QString parte;
    constexpr qsizetype kParte = 1 << 19;
    parte.reserve(kParte + 1024);
    if (!cn.CopyBegin(qualificada, l.colunas)) throw vb::Error(vb::ErrDatabase, QStringLiteral("conexão ocupada"));
    try {
      percorreLinhas(
          l, campos,
          [&](int, const QVariantList& valores) {
            db::CopyRow(parte, cn, valores, 0, int(valores.size()));
            if (parte.size() >= kParte) {
              cn.CopySend(parte.toUtf8());
              parte.clear();
            }
          },
          [] {}, progresso);
      if (!parte.isEmpty()) cn.CopySend(parte.toUtf8());
      cn.CopyEnd();
    } catch (...) {
      cn.CopyAbort();
      throw;
    }
    // Built once over the stored rows, each with its temporary name until the swap.
    cn.Run(QStringLiteral("select set_config('maintenance_work_mem', ?, true)"), {QStringLiteral("256MB")}).finish();
    for (qsizetype i = 0; i < indices.size(); ++i) {
      const Indice& x = indices[i];
      const QString temporario = nomeTemporario(nova, i);
      if (!x.restricao.isEmpty()) {
        cn.Execute(QStringLiteral("alter table %1 add constraint %2 %3").arg(qualificada, temporario, x.definicaoRestricao));
      } else {
        const qsizetype usando = x.definicao.indexOf(QLatin1String(" USING "));
        if (usando < 0) throw vb::Error(vb::ErrDatabase, x.definicao);
        cn.Execute(QStringLiteral("%1 %2 on %3%4")
                       .arg(x.definicao.startsWith(QLatin1String("CREATE UNIQUE ")) ? QStringLiteral("create unique index")
                                                                                    : QStringLiteral("create index"),
                            temporario, qualificada, x.definicao.mid(usando)));
      }
    }
    cn.Run(QStringLiteral("select set_config('maintenance_work_mem', ?, true)"), {memoriaAntes}).finish();
    cn.Execute(QStringLiteral("analyze %1").arg(qualificada));
    // The swap at the commit: the old table is taken from the readers only for the renames
    // and the commit, whatever the caller runs after this load in its transaction.
    QStringList todas;
    for (const QString& c : cn.columns(nome)) todas << c;
    cn.AoConfirmar(chaveTroca(nome), [&cn, esquema, velha, nova, qualificada, indices, sequencias, esperaAntes, todas] {
      cn.BeginTrans();
      try {
        cn.Run(QStringLiteral("select set_config('lock_timeout', ?, true)"), {QStringLiteral("2s")}).finish();
        cn.Execute(QStringLiteral("lock table %1.%2 in access exclusive mode").arg(esquema, velha));
        cn.Run(QStringLiteral("select set_config('lock_timeout', ?, true)"), {esperaAntes}).finish();
        for (const auto& [sequencia, coluna] : sequencias)
          cn.Execute(QStringLiteral("alter sequence %1 owned by %2.%3").arg(sequencia, qualificada, coluna));
        cn.Execute(QStringLiteral("drop table %1.%2").arg(esquema, velha));
        cn.Execute(QStringLiteral("alter table %1 rename to %2").arg(qualificada, velha));
        for (qsizetype i = 0; i < indices.size(); ++i) {
          const Indice& x = indices[i];
          const QString temporario = nomeTemporario(nova, i);
          if (!x.restricao.isEmpty())
            cn.Execute(
                QStringLiteral("alter table %1.%2 rename constraint %3 to %4").arg(esquema, velha, temporario, x.restricao));
          else
            cn.Execute(QStringLiteral("alter index %1.%2 rename to %3").arg(esquema, temporario, x.nome));
        }
        cn.CommitTrans();
      } catch (const vb::Error& e) {
        cn.RollbackTrans();
        if (e.number() == vb::ErrCancelado) throw;
        // The old table held by another station past the wait (or the swap refused): its rows
        // replaced in the usual way by the new table's, checked already, with their keys.
        const QString colunas = todas.join(QStringLiteral(", "));
        cn.Execute(QStringLiteral("delete from %1.%2").arg(esquema, velha));
        cn.Execute(QStringLiteral("insert into %1.%2 (%3) select %3 from %4").arg(esquema, velha, colunas, qualificada));
        cn.Execute(QStringLiteral("drop table %1").arg(qualificada));
      }
    });
    cn.CommitTrans();
  } catch (const vb::Error& e) {
    cn.RollbackTrans();
    if (e.number() == vb::ErrCancelado) throw;
    return false;
  }
  if (progresso) progresso(l.arquivo, EtapaCarga::Linhas, l.total, l.total);
  return true;
}

}  // namespace

QDate DataCargaProdutos() { return QDate(2010, 4, 28); }

void TravaAtualizacao(db::Connection& cn, const QString& conjunto) {
  cn.LockKey(QStringLiteral("atualizacao"), {conjunto});
}

QString TextoFalhaCarga(const QString& descricao, const QString& detalhe) {
  // The kind of failure by the engine's words (the error's detail; a text of the engine's own
  // when that is all there is), or by the connection's lost one.
  db::FalhaBanco falha = db::ClassificaTexto(detalhe.isEmpty() ? descricao : detalhe);
  if (descricao.contains(QLatin1String("A conexão com o banco de dados foi perdida"))) falha = db::FalhaBanco::ConexaoPerdida;
  const char* dito = nullptr;
  switch (falha) {
    case db::FalhaBanco::DiscoCheio:
      dito = "não há espaço no disco do banco de dados; libere espaço e atualize de novo.";
      break;
    case db::FalhaBanco::ConexaoPerdida:
      dito = "a conexão com o banco de dados foi perdida; confira a rede e o servidor e atualize de novo.";
      break;
    case db::FalhaBanco::Trava:
      dito = "outro programa ou estação está gravando os mesmos registros (uma venda em curso, por exemplo); aguarde "
             "que termine e atualize de novo.";
      break;
    case db::FalhaBanco::SomenteLeitura:
    case db::FalhaBanco::SemPermissao:
      dito = "o banco de dados não aceita gravação por este usuário; confira as permissões e atualize de novo.";
      break;
    case db::FalhaBanco::Disco:
      dito = "falha de leitura ou gravação no disco do banco de dados; confira o disco e atualize de novo.";
      break;
    default:
      break;
  }
  // Any other failure keeps its own text, already the person's.
  if (!dito) return descricao;
  // The file and line the failure names stay in front.
  static const QRegularExpression local(QStringLiteral("^[^:;\\n]+\\.csv(, linha \\d+)?: "));
  const QRegularExpressionMatch m = local.match(descricao);
  const QString prefixo = m.hasMatch() ? m.captured(0) : QString();
  const QString texto = QString::fromUtf8(dito);
  return prefixo + (prefixo.isEmpty() ? texto.left(1).toUpper() + texto.mid(1) : texto);
}

void CarregaProdutos(db::Connection& cn, const QString& pasta, const Progresso& progresso) {
  const QString dir = pasta.endsWith(QLatin1Char('/')) ? pasta : pasta + QLatin1Char('/');
  TravaAtualizacao(cn, QStringLiteral("produtos"));
  const QDate d = DataCargaProdutos();
  cn.Execute(QStringLiteral("delete from %1 where dat_alteracao = ?").arg(tabelaCarga("produtos")), {d});
  CarregaArquivo(cn, dir + QStringLiteral("produtos.csv"), QStringLiteral("produtos"), CamposProdutos(), progresso);
  // A sale in progress holds the stock rows it moves: the load waits for it as the sales wait
  // for each other (the window paints, Cancelar ends it, the station is named and a longer
  // wait offered), not a statement's bare lock time-out.
  if (cn.transactionLevel() > 0)
    cn.LockRows(tabelaCarga("produtos_detalhe"), {QStringLiteral("prod_dtestini")}, {d}, db::RowLock::Update);
  cn.Execute(QStringLiteral("delete from %1 where prod_dtestini = ?").arg(tabelaCarga("produtos_detalhe")), {d});
  CarregaArquivo(cn, dir + QStringLiteral("produtos_detalhe.csv"), QStringLiteral("produtos_detalhe"), CamposDetalhe(),
                 progresso);
  cn.Execute(QStringLiteral("delete from %1 where dat_alteracao = ?").arg(tabelaCarga("precos")), {d});
  CarregaArquivo(cn, dir + QStringLiteral("precos.csv"), QStringLiteral("precos"), CamposPrecos(), progresso);
}

void CarregaConveniadas(db::Connection& cn, const QString& pasta, const Progresso& progresso) {
  const QString dir = pasta.endsWith(QLatin1Char('/')) ? pasta : pasta + QLatin1Char('/');
  TravaAtualizacao(cn, QStringLiteral("conveniadas"));
  cn.Execute(QStringLiteral("delete from %1").arg(tabelaCarga("conveniadas")));
  CarregaArquivo(cn, dir + QStringLiteral("conveniadas.csv"), QStringLiteral("conveniadas"), CamposConveniadas(),
                 progresso);
}

void CarregaRegras(db::Connection& cn, const QString& pasta, const Progresso& progresso) {
  const QString dir = pasta.endsWith(QLatin1Char('/')) ? pasta : pasta + QLatin1Char('/');
  TravaAtualizacao(cn, QStringLiteral("regras"));
  descartaTrocaPendente(cn, tabelaCarga("produtos_regras_convenio"));
  if (CarregaTrocando(cn, dir + QStringLiteral("regras.csv"), QStringLiteral("produtos_regras_convenio"), CamposRegras(),
                      progresso))
    return;
  cn.Execute(QStringLiteral("delete from %1").arg(tabelaCarga("produtos_regras_convenio")));
  CarregaArquivo(cn, dir + QStringLiteral("regras.csv"), QStringLiteral("produtos_regras_convenio"), CamposRegras(),
                 progresso);
}

void MarcaLogAtualizacao(db::Connection& cn, const QString& coluna, const QDate& hoje) {
  const bool conveniadas = coluna == QLatin1String("atualizou_conveniadas");
  if (!conveniadas && coluna != QLatin1String("atualizou_regras"))
    throw vb::Error(vb::ErrInvalidCall, QStringLiteral("Coluna do log de atualização inválida: ") + coluna);
  const QString tabela = tabelaCarga("log_atualizacao");
  // Today's row, looked for and written by one station at a time.
  cn.LockKey(QStringLiteral("log_atualizacao"), {hoje});
  db::Recordset rs;
  if (!FuncoesDiv::abretabela(rs, QStringLiteral("select * from %1 where data = ?").arg(tabela), cn, 1, {hoje}))
    throw vb::Error(vb::ErrDatabase, QStringLiteral("Não foi possível abrir a tabela log_atualizacao."));
  const bool existe = !rs.Eof();
  rs.Close();
  if (existe)
    cn.Execute(QStringLiteral("update %1 set %2 = 'S' where data = ?").arg(tabela, coluna), {hoje});
  else
    cn.Execute(QStringLiteral("insert into %1 (data, atualizou_conveniadas, atualizou_regras) values (?, ?, ?)").arg(tabela),
               {hoje, conveniadas ? "S" : "N", conveniadas ? "N" : "S"});
}

}  // namespace Atualizacao
