// The run the engine's profile is taken from: every layout of a folder (the default layouts a new
// installation receives), its entry procedure run over sales of a pharmacy's shape, as the
// printing module runs it. The engine this links is built to count what runs; the engine the
// programs link is then built with those counts (platform/CMakeLists.txt).
//
//   vesk_script_treino <folder of layouts>
//
// Each layout's arguments are made from its parameters' names: the recordsets of the items,
// instalments, payment kinds and the store by the names the layouts give them, numbers and dates
// where the name says so, a text elsewhere. A default layout that fails over them fails the run
// (and the build), with the first errors printed.

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/script/RecordsetObject.h"
#include "platform/script/ScriptControl.h"
#include "platform/vb/Error.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstdio>
#include <map>
#include <memory>

namespace {

// Documents per layout, and the most items of one.
constexpr int kDocumentos = 60;
constexpr int kMaxItens = 200;

void criaTabelas(db::Connection& cn) {
  cn.Execute("create table itens (doc integer, item_numero integer, prod_codigo varchar(14), item_descr varchar(60), "
             "prod_descr varchar(60), item_qtde numeric(12,3), item_unidade varchar(3), item_vlunit numeric(12,2), "
             "item_total numeric(12,2), item_difer numeric(12,2), con_item integer, con_qtde numeric(12,3), "
             "con_vlunit numeric(12,2))");
  cn.Execute("create table parcelas (doc integer, parc_numero integer, parc_vencto timestamp, parc_valor numeric(12,2))");
  cn.Execute("create table especies (doc integer, esp_descricao varchar(30), esp_valor numeric(12,2))");
  cn.Execute("create table estab (est_razao varchar(60), est_fantasia varchar(40), est_cgc varchar(18), "
             "est_endereco varchar(60), est_bairro varchar(30), est_cidade varchar(30), est_uf varchar(2), "
             "est_fone varchar(20))");
  cn.BeginTrans();
  cn.Execute("insert into estab values ('Drogaria São José Ltda.', 'Farmácia Modelo', '12.345.678/0001-90', "
             "'Rua Quinze de Novembro, 1.234', 'Centro', 'São José dos Campos', 'SP', '(12) 3456-7890')");
  const char* descricoes[] = {"Dipirona Sódica 500mg 10 comprimidos", "Amoxicilina 875mg + Clavulanato",
                              "Protetor solar FPS 50 loção 120ml", "", "Fralda geriátrica tamanho G com 8",
                              "Soro fisiológico 0,9% 500ml"};
  const char* unidades[] = {"UN", "CX", "FR", "", "PC"};
  for (int doc = 0; doc < kDocumentos; ++doc) {
    const int n = 1 + doc * 7 % kMaxItens;
    for (int i = 1; i <= n; ++i) {
      const int k = doc * 31 + i;
      const QVariant qtde = k % 17 == 0 ? QVariant() : QVariant(1 + k % 5 * 0.5);
      const double unit = 0.99 + k % 230 * 1.37;
      cn.Execute("insert into itens values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                 {doc, i, k % 11 == 0 ? QString() : QStringLiteral("789%1").arg(k, 10, 10, QLatin1Char('0')),
                  QString::fromUtf8(descricoes[k % 6]), QStringLiteral("Produto genérico nº %1").arg(k),
                  qtde, QString::fromLatin1(unidades[k % 5]), unit,
                  qtde.isNull() ? QVariant() : QVariant(unit * qtde.toDouble()), k % 4 ? 0.0 : -0.5 * (k % 9), i,
                  qtde, unit});
    }
    for (int p = 1; p <= 1 + doc % 4; ++p)
      cn.Execute("insert into parcelas values (?, ?, ?, ?)",
                 {doc, p, QDateTime(QDate(2026, 1, 10).addMonths(p), QTime(0, 0)), 12.5 * (doc % 13 + p)});
    cn.Execute("insert into especies values (?, ?, ?)", {doc, QStringLiteral("Dinheiro"), 10.0 * (doc % 7)});
    cn.Execute("insert into especies values (?, ?, ?)", {doc, QStringLiteral("Cartão de crédito"), 3.75 * doc});
  }
  cn.CommitTrans();
}

// The entry procedure of a layout and its parameters: the first Sub, its lines joined.
bool entrada(const QString& texto, QString& nome, QStringList& parametros) {
  static const QRegularExpression sub(QStringLiteral("^Sub\\s+(\\w+)\\s*\\(((?:[^)]|\\n)*)\\)"),
                                      QRegularExpression::MultilineOption | QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch m = sub.match(texto);
  if (!m.hasMatch()) return false;
  nome = m.captured(1);
  QString lista = m.captured(2);
  lista.replace(QRegularExpression(QStringLiteral("_\\s*\\r?\\n")), QStringLiteral(" "));
  for (const QString& p : lista.split(QLatin1Char(','))) parametros << p.trimmed().toLower();
  return true;
}

class Documentos {
 public:
  explicit Documentos(db::Connection& cn) : cn_(cn) {}

  // The arguments of one document of the given entry's parameters.
  QVariantList argumentos(const QStringList& parametros, int doc) {
    recordsets_.clear();
    QVariantList args;
    for (const QString& p : parametros) args << valor(p, doc);
    return args;
  }

 private:
  QVariant recordset(const QString& sql, int doc) {
    auto rs = std::make_unique<db::Recordset>();
    rs->Open(sql.arg(doc), cn_, db::Mode::Static);
    QVariant v = script::RecordsetObject::wrap(*rs);
    recordsets_.push_back(std::move(rs));
    return v;
  }

  QVariant valor(const QString& p, int doc) {
    static const QRegularExpression numero(QStringLiteral("^(difer|subtotal|total|troco|valor\\w*|qtde\\w*)$"));
    static const QRegularExpression data(QStringLiteral("^(data\\w*|emissao|vencto)$"));
    if (p == QLatin1String("rsitens")) return recordset(QStringLiteral("select * from itens where doc = %1 order by item_numero"), doc);
    if (p == QLatin1String("rsparcelas")) return recordset(QStringLiteral("select * from parcelas where doc = %1 order by parc_numero"), doc);
    if (p == QLatin1String("rsespecies")) return recordset(QStringLiteral("select * from especies where doc = %1"), doc);
    if (p == QLatin1String("rsestab")) return recordset(QStringLiteral("select * from estab where %1 >= 0"), doc);
    if (p == QLatin1String("texto") || p.startsWith(QLatin1String("rs")) || QRegularExpression(QStringLiteral("^r\\d+$")).match(p).hasMatch())
      return QVariant();
    if (numero.match(p).hasMatch()) return 17.35 * (doc % 23) - (p == QLatin1String("difer") ? 2.5 : 0);
    if (data.match(p).hasMatch()) return QDateTime(QDate(2026, 3, 1).addDays(doc), QTime(9, doc % 60));
    if (p == QLatin1String("numero")) return 1000 + doc;
    if (p == QLatin1String("cancelado")) return doc % 10 == 0;
    if (p == QLatin1String("status")) return QString::number(doc % 4);
    if (doc % 9 == 0) return QVariant();   // the walk-in customer's blanks
    return QStringLiteral("Conceição %1 de Araújo").arg(p);
  }

  db::Connection& cn_;
  std::vector<std::unique_ptr<db::Recordset>> recordsets_;
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
  if (argc != 2) {
    std::fprintf(stderr, "uso: %s <pasta dos layouts>\n", argv[0]);
    return 2;
  }
  const QDir pasta(QString::fromLocal8Bit(argv[1]));
  const QStringList arquivos = pasta.entryList({QStringLiteral("*.sc$")}, QDir::Files, QDir::Name);
  if (arquivos.isEmpty()) {
    std::fprintf(stderr, "Nenhum layout em %s.\n", argv[1]);
    return 1;
  }
  QTemporaryDir dir;
  db::Connection cn;
  cn.Open("Provider=SQLite;Data Source=" + dir.filePath("treino.db"));
  criaTabelas(cn);
  Documentos documentos(cn);
  int impressos = 0, falhas = 0;
  script::ScriptControl motor;
  for (const QString& arquivo : arquivos) {
    QFile f(pasta.filePath(arquivo));
    if (!f.open(QIODevice::ReadOnly)) continue;
    const QString texto = QString::fromUtf8(f.readAll());
    QString nome;
    QStringList parametros;
    if (!entrada(texto, nome, parametros)) continue;
    for (int doc = 0; doc < kDocumentos; ++doc) {
      QVariantList args = documentos.argumentos(parametros, doc);
      try {
        motor.Reset();
        motor.AddCode(texto);
        motor.Run(nome, args);
        ++impressos;
      } catch (const vb::Error& e) {
        if (falhas++ < 5)
          std::fprintf(stderr, "%s, documento %d: %s (linha %d)\n", qPrintable(arquivo), doc,
                       qPrintable(e.description()), motor.Error().Line);
      }
    }
  }
  std::printf("%d documentos de %lld layouts, %d com erro\n", impressos, static_cast<long long>(arquivos.size()),
              falhas);
  return impressos > 0 && falhas == 0 ? 0 : 1;
}
