// The fiscal file run over one day of 2,000 coupons, 10,000 items and 3,000 payments (with
// the identification, reduction and other-document rows of that day), keys already made,
// against a bare baseline that reads the same rows with one query per table, builds the same
// lines with the same record classes and signs them the same way; on SQLite and (when
// VESK_TEST_PG is set) on PostgreSQL. The baseline's file must equal the run's byte for
// byte. Prints both times and their ratio at the end (goal: within 3x), beside it the ratio
// against the floor: the same statements read through the engine's own C API, the same lines
// built from their rows held in memory, signed and written the same way. The day's rows are a
// kept sample (bancobench::AbreAmostra).

#include "bench/BancoBench.h"
#include "common/Sessao.h"
#include "db/lib/Schema.h"
#include "fiscal/GeracaoNfp.h"
#include "fiscal/RegistrosNfp.h"
#include "platform/crypto/AssinaturaRsa.h"
#include "platform/db/BatchInsert.h"
#include "platform/db/Connection.h"
#include "platform/ui/Messages.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <set>

namespace {

constexpr int kCuponsNfp = 2000;
constexpr int kItensPorCupomNfp = 5;        // 10,000 items
constexpr const char* kEcfBenchNfp = "BENCH00000001";
constexpr qint64 kReducaoBenchNfp = 41;
const QDate kDiaBenchNfp(2009, 12, 17);

QTemporaryDir& pastaBenchNfp() {
  static QTemporaryDir d;
  return d;
}
QString pastaRunNfp() { return pastaBenchNfp().filePath("run") + "/"; }
QString pastaBareNfp() { return pastaBenchNfp().filePath("bare") + "/"; }

void executaBenchNfp(QSqlQuery& q, const QVariantList& v) {
  for (int i = 0; i < v.size(); ++i) q.bindValue(i, v[i]);
  if (!q.exec()) std::fprintf(stderr, "insert: %s\n", qPrintable(q.lastError().text()));
}

void insereBenchNfp(const QString& sql, const QVariantList& v) {
  QSqlQuery q(cnnBanco.database());
  q.prepare(sql);
  executaBenchNfp(q, v);
}

void parametroBenchNfp(const char* posicao, const QString& estacao, const QString& valor) {
  insereBenchNfp("insert into parametros_ecf (par_tabela, par_posicao, par_estacao, par_descricao) values (0, ?, ?, ?)",
                 {QString::fromLatin1(posicao), estacao, valor});
}

// The day's mirror rows (the fiscal file's folder apart), once per engine.
void preencheBenchNfp() {
  const QString ecf = QString::fromLatin1(kEcfBenchNfp);
  const QDateTime dia = kDiaBenchNfp.startOfDay();
  cnnBanco.BeginTrans();
  parametroBenchNfp("02", ecf, "A");
  parametroBenchNfp("04", ecf, "ECF-IF");
  parametroBenchNfp("05", ecf, "MECAF");
  parametroBenchNfp("06", ecf, "MC-4000");
  parametroBenchNfp("19", ecf, "01.00.00");
  parametroBenchNfp("08", ecf, "10/04/2007");
  parametroBenchNfp("09", ecf, "14:18:48");
  parametroBenchNfp("10", ecf, "1");
  parametroBenchNfp("32", ecf, "26/06/2007");
  parametroBenchNfp("33", ecf, "18:02:21");
  parametroBenchNfp("35", ecf, "1");
  parametroBenchNfp("13", "GERAL", "12.345.678/0001-95");
  insereBenchNfp("insert into nfp_e00 (sh_cnpj, sh_nome, sh_nome_aplicativo, sh_versao_aplicativo) values (?, ?, ?, ?)",
                 {"12.345.678/0001-95", "Software", "VESK", "1.0"});
  insereBenchNfp("insert into nfp_e01 (ie_codigo, ie_cnpj_estab, ie_cmd_geracao, ie_ecf, ie_ver_biblioteca, "
                 "ie_ver_ato_cotepe, ie_crz_inicial, ie_crz_final, ie_dt_inicial, ie_dt_final) "
                 "values (1, '98.765.432/0001-10', 'APL', ?, '1.0', '01.00.00', ?, ?, ?, ?)",
                 {ecf, kReducaoBenchNfp, kReducaoBenchNfp, dia, dia});
  insereBenchNfp("insert into nfp_e02 (ic_codigo, ic_cnpj_contribuinte, ic_insc_estadual, ic_nome_contribuinte, "
                 "ic_endereco, ic_ecf, ic_num_usuario, ic_gt, ic_data_reducao, ic_crz) "
                 "values (1, '98.765.432/0001-10', '123.456.789.110', 'Farmácia São João', 'Rua A, 1', ?, 1, ?, ?, ?)",
                 {ecf, qint64(123456789012345678LL), dia, kReducaoBenchNfp});
  insereBenchNfp("insert into nfp_e12 (rz_num_crz, rz_ecf, rz_num_coo, rz_num_cro, rz_dt_movimento, rz_dt_emissao, "
                 "rz_hr_emissao, rz_venda_bruta_diaria, rz_flag_desc_issqn) values (?, ?, 2100, 1, ?, ?, '23:05:10', ?, 'N')",
                 {kReducaoBenchNfp, ecf, dia, dia, qint64(kCuponsNfp) * 2500});
  {
    QSqlQuery q(cnnBanco.database());
    q.prepare("insert into nfp_e13 (drz_crz, drz_ecf, drz_totalizador, drz_valor_acumulado) values (?, ?, ?, ?)");
    for (const char* t : {"F1", "I1", "N1", "Can-T", "DT", "AT", "01T1700"})
      executaBenchNfp(q, {kReducaoBenchNfp, ecf, QString::fromLatin1(t), qint64(100000)});
  }
  {
    QSqlQuery q(cnnBanco.database());
    q.prepare("insert into nfp_e16 (de_codigo, de_num_coo, de_num_gnf, de_num_grg, de_num_cdc, de_num_crz, "
              "de_denominacao, de_dt_final, de_ecf, de_hr_final) values (?, ?, 0, 0, 0, ?, 'RV', ?, ?, '08:00:00')");
    for (int i = 1; i <= 3; ++i) executaBenchNfp(q, {i, 2100 + i, kReducaoBenchNfp, dia, ecf});
  }
  db::BatchInsert cupom(cnnBanco, QStringLiteral("nfp_e14"),
                       {"st_codigo", "st_contador_doc", "st_num_coo", "st_dt_inicio_emissao", "st_nome_cliente",
                        "st_doc_cliente", "st_ecf", "st_cancelado", "st_subtotal", "st_vl_liq_cupom", "st_acrescimo",
                        "st_desconto"},
                       db::BatchInsert::Way::Load);
  db::BatchInsert item(cnnBanco, QStringLiteral("nfp_e15"),
                       {"it_codigo", "it_contador_doc", "it_num_coo", "it_num_item", "it_descricao", "it_quantidade",
                        "it_valor_unit", "it_valor_liq", "it_totalizador_parc", "it_arred_trunc", "it_decimais_qtde",
                        "it_decimais_vlr_unit", "it_ecf", "it_unidade", "it_cod_prod"},
                       db::BatchInsert::Way::Load);
  db::BatchInsert pagamento(cnnBanco, QStringLiteral("nfp_e21"),
                            {"fp_codigo", "fp_num_coo", "fp_num_ccf", "fp_num_gnf", "fp_descricao", "fp_valor_pago",
                             "fp_estorno", "fp_ecf"},
                            db::BatchInsert::Way::Load);
  // The coupon's time stored as the driver binds it (as the other rows and the bare side's
  // bounds are): on SQLite the text of Qt's driver, not the data layer's.
  const bool sqlite = cnnBanco.engine() == db::Engine::SQLite;
  const auto hora = [sqlite](const QDateTime& t) { return sqlite ? QVariant(t.toString(Qt::ISODateWithMs)) : QVariant(t); };
  int codItem = 0, codPagamento = 0;
  for (int c = 1; c <= kCuponsNfp; ++c) {
    cupom.add({c, c, QString::number(c + 50), hora(dia.addSecs(8 * 3600 + c * 20)),
               c % 3 ? QVariant(QStringLiteral("José da Conceição")) : QVariant(),
               c % 3 ? QVariant(qint64(12345678909)) : QVariant(), ecf, QStringLiteral("N"), 2500, 2500, 0, 0});
    for (int i = 1; i <= kItensPorCupomNfp; ++i)
      item.add({++codItem, c, c + 50, i, QStringLiteral("DIPIRONA SÓDICA 500MG %1").arg(i), 1000, 500, 500,
                QStringLiteral("F1"), QStringLiteral("A"), 3, 2, ecf, QStringLiteral("UN"), QString::number(7890000 + i)});
    // One payment, and a second one on every other coupon: 3,000.
    pagamento.add({++codPagamento, c + 50, c, 0, QStringLiteral("Dinheiro"), c % 2 ? 2500 : 1500, QStringLiteral("N"), ecf});
    if (c % 2 == 0) pagamento.add({++codPagamento, c + 50, c, 0, QStringLiteral("Cartão"), 1000, QStringLiteral("N"), ecf});
  }
  for (db::BatchInsert* l : {&cupom, &item, &pagamento}) l->flush();
  cnnBanco.CommitTrans();
}

// The kept sample, and on this run's copy of it the fiscal file's folder of this run.
void abreBancoBenchNfp(const QString& motor) {
  static std::set<QString> abertos;
  bancobench::AbreAmostra(motor, QStringLiteral("nfp"),
                          QStringLiteral("nfp 2: %1 cupons de %2 itens").arg(kCuponsNfp).arg(kItensPorCupomNfp),
                          preencheBenchNfp);
  if (!abertos.insert(motor).second) return;
  parametroBenchNfp("39", QString::fromLatin1(kEcfBenchNfp), pastaRunNfp() + "ABC12345");
  // The keys are made before either side is timed, the same pair on both.
  static bool chaves = false;
  if (!chaves) {
    chaves = true;
    QDir().mkpath(pastaRunNfp());
    QDir().mkpath(pastaBareNfp());
    QString falha;
    if (!crypto::CriaChavePrivadaRsa(pastaRunNfp() + "mykey.pem", 1024, &falha) ||
        !crypto::CriaChavePublicaRsa(pastaRunNfp() + "mykey.pem", pastaRunNfp() + "pubkey.pem", &falha))
      std::fprintf(stderr, "keys: %s\n", qPrintable(falha));
    QFile::copy(pastaRunNfp() + "mykey.pem", pastaBareNfp() + "mykey.pem");
    QFile::copy(pastaRunNfp() + "pubkey.pem", pastaBareNfp() + "pubkey.pem");
  }
}

QString nomeArquivoBenchNfp(const QString& pasta) {
  return ArquivoNfp::NomeArquivoNfp(pasta + "ABC12345", kDiaBenchNfp, false);
}

QByteArray leBenchNfp(const QString& caminho) {
  QFile f(caminho);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void BM_Geracao(benchmark::State& state, const QString& motor) {
  abreBancoBenchNfp(motor);
  QStringList log;
  for (auto _ : state) {
    log.clear();
    ArquivoNfp::GeraArquivoNFP({QString::fromLatin1(kEcfBenchNfp), kDiaBenchNfp, kReducaoBenchNfp},
                               [&log](const QString& linha) { log << linha; });
  }
  if (log.isEmpty() || log.last() != QStringLiteral("Geração executada com sucesso"))
    state.SkipWithError(qPrintable("run ended with: " + log.join(" | ")));
  state.counters["linhas"] = double(leBenchNfp(nomeArquivoBenchNfp(pastaRunNfp())).count("\r\n"));
}

// The bare side: one query per table, the lines of the same record classes, the same signature.
using MontaNfp = QByteArray (*)(const ArquivoNfp::LinhaNfp&, const ArquivoNfp::EntradasNfp&);
struct ConsultaNfp {
  QString sql;
  QVariantList valores;
  MontaNfp monta;
};

const char* const kParametrosNfp =
    "select par_posicao, par_descricao, par_estacao from parametros_ecf where par_tabela = 0 and par_estacao in (?, 'GERAL')";

// The statements of the file's lines after the parameters', in the file's order.
QList<ConsultaNfp> consultasNfp(const QString& cnpjSh) {
  const QString ecf = QString::fromLatin1(kEcfBenchNfp);
  const QDateTime de = kDiaBenchNfp.startOfDay(), ate = kDiaBenchNfp.addDays(1).startOfDay();
  const QString doDia = " from nfp_e14 where st_dt_inicio_emissao >= ? and st_dt_inicio_emissao < ? and st_ecf = ? ";
  return {
      {"select * from nfp_e00 where sh_cnpj = ?", {cnpjSh}, &ArquivoNfp::RegistroE00::Linha},
      {"select * from nfp_e01 where ie_ecf = ? and ie_crz_final = ? and ie_dt_inicial >= ? and ie_dt_inicial < ?",
       {ecf, kReducaoBenchNfp, de, ate}, &ArquivoNfp::RegistroE01::Linha},
      {"select * from nfp_e02 where ic_crz = ? and ic_ecf = ?", {kReducaoBenchNfp, ecf}, &ArquivoNfp::RegistroE02::Linha},
      {"select * from nfp_e12 where rz_num_crz = ? and rz_ecf = ? and rz_dt_movimento >= ? and rz_dt_movimento < ?",
       {kReducaoBenchNfp, ecf, de, ate}, &ArquivoNfp::RegistroE12::Linha},
      {"select * from nfp_e13 where drz_crz = ? and drz_ecf = ?", {kReducaoBenchNfp, ecf}, &ArquivoNfp::RegistroE13::Linha},
      {"select *" + doDia + "order by st_contador_doc", {de, ate, ecf}, &ArquivoNfp::RegistroE14::Linha},
      {"select * from nfp_e15 where it_ecf = ? and it_contador_doc in (select st_contador_doc" + doDia +
           ") order by it_contador_doc, it_num_item",
       {ecf, de, ate, ecf}, &ArquivoNfp::RegistroE15::Linha},
      {"select * from nfp_e16 where de_num_crz = ? and de_ecf = ?", {kReducaoBenchNfp, ecf}, &ArquivoNfp::RegistroE16::Linha},
      {"select * from nfp_e21 where fp_ecf = ? and fp_num_ccf in (select st_contador_doc" + doDia +
           ") order by fp_num_ccf, fp_codigo",
       {ecf, de, ate, ecf}, &ArquivoNfp::RegistroE21::Linha}};
}

// Reads a statement through QSqlQuery, each row as a line's fields by their lower-case names.
bool leNfp(const QString& sql, const QVariantList& v, const std::function<void(const ArquivoNfp::LinhaNfp&)>& linha,
           QString* erro) {
  QSqlQuery q(cnnBanco.database());
  q.setForwardOnly(true);
  q.prepare(sql);
  for (const QVariant& x : v) q.addBindValue(x);
  if (!q.exec()) return *erro = q.lastError().text(), false;
  const QSqlRecord r = q.record();
  QStringList nomes;
  for (int i = 0; i < r.count(); ++i) nomes << r.fieldName(i).toLower();
  while (q.next()) {
    ArquivoNfp::LinhaNfp l;
    for (int i = 0; i < nomes.size(); ++i) l.insert(nomes[i], q.value(i));
    linha(l);
  }
  return true;
}

// The identification's entries from the parameters' rows, and the software house's CNPJ.
bool entradasNfp(ArquivoNfp::EntradasNfp& e, QString& cnpjSh, QString* erro) {
  const QString ecf = QString::fromLatin1(kEcfBenchNfp);
  std::map<QString, QString> p;
  const bool ok = leNfp(kParametrosNfp, {ecf}, [&](const ArquivoNfp::LinhaNfp& l) {
    if (l.value("par_estacao").toString() == "GERAL")
      cnpjSh = l.value("par_posicao").toString() == "13" ? l.value("par_descricao").toString() : cnpjSh;
    else
      p[l.value("par_posicao").toString()] = l.value("par_descricao").toString();
  }, erro);
  e.id.ecf = ecf;
  e.id.letraMf = p["02"];
  e.id.tipo = p["04"];
  e.id.marca = p["05"];
  e.id.modelo = p["06"];
  e.versaoSb = p["19"];
  e.dataSb = p["08"];
  e.horaSb = p["09"];
  e.ordemEcf = p["10"];
  e.dataCadastro = p["32"];
  e.horaCadastro = p["33"];
  e.croCadastro = p["35"];
  return ok;
}

// The floor's rows: every statement's lines read once, before the floor is timed.
struct LinhasNfp {
  ArquivoNfp::EntradasNfp e;
  QString cnpjSh;
  QList<QList<ArquivoNfp::LinhaNfp>> linhas;  // per statement of consultasNfp
};

// The lines signed and written as the fiscal file is, with its EAD file.
bool gravaNfp(const QString& caminho, QByteArray bytes, QString* erro) {
  const QString assinatura = crypto::AssinaMd5Rsa(pastaBareNfp() + "mykey.pem", bytes, erro);
  if (assinatura.isEmpty()) return false;
  bytes += ArquivoNfp::RegistroEAD::Linha(assinatura) + "\r\n";
  QFile f(caminho);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
    return *erro = "cannot write " + caminho, false;
  QFile ead(pastaBareNfp() + "EAD.txt");
  if (ead.open(QIODevice::WriteOnly | QIODevice::Truncate)) ead.write(("RSA-MD5(" + caminho + ")= " + assinatura + "\n").toLocal8Bit());
  return true;
}

bool bareBenchNfp(const QString& caminho, QString* erro) {
  ArquivoNfp::EntradasNfp e;
  QString cnpjSh;
  if (!entradasNfp(e, cnpjSh, erro)) return false;
  QByteArray bytes;
  for (const ConsultaNfp& c : consultasNfp(cnpjSh))
    if (!leNfp(c.sql, c.valores, [&](const ArquivoNfp::LinhaNfp& l) {
          bytes += c.monta(l, e);
          bytes += "\r\n";
        }, erro)) return false;
  return gravaNfp(caminho, bytes, erro);
}

// The floor under the bare side: the same statements read through the engine's own C API
// (bancobench::LeTudo in a floor's case), the same lines built from the rows those statements
// give (held in memory), signed and written the same way.
bool pisoBenchNfp(const QString& caminho, const LinhasNfp& m, QString* erro) {
  const QList<ConsultaNfp> consultas = consultasNfp(m.cnpjSh);
  if (bancobench::LeTudo(kParametrosNfp, {QString::fromLatin1(kEcfBenchNfp)}) < 0) return *erro = "parameters", false;
  QByteArray bytes;
  for (int i = 0; i < consultas.size(); ++i) {
    if (bancobench::LeTudo(consultas[i].sql, consultas[i].valores) != m.linhas[i].size()) return *erro = consultas[i].sql, false;
    for (const ArquivoNfp::LinhaNfp& l : m.linhas[i]) {
      bytes += consultas[i].monta(l, m.e);
      bytes += "\r\n";
    }
  }
  return gravaNfp(caminho, bytes, erro);
}

// The bare side and its floor: each run's file must equal the fiscal file's byte for byte.
void BM_Bare(benchmark::State& state, const QString& motor) {
  abreBancoBenchNfp(motor);
  const QString caminho = nomeArquivoBenchNfp(pastaBareNfp());
  LinhasNfp m;
  QString erro;
  if (bancobench::LeituraPiso()) {
    bool ok = entradasNfp(m.e, m.cnpjSh, &erro);
    for (const ConsultaNfp& c : consultasNfp(m.cnpjSh)) {
      m.linhas.append(QList<ArquivoNfp::LinhaNfp>());
      ok = ok && leNfp(c.sql, c.valores, [&m](const ArquivoNfp::LinhaNfp& l) { m.linhas.last().append(l); }, &erro);
    }
    if (!ok) return state.SkipWithError(qPrintable(erro));
  }
  for (auto _ : state) {
    if (!(bancobench::LeituraPiso() ? pisoBenchNfp(caminho, m, &erro) : bareBenchNfp(caminho, &erro))) {
      state.SkipWithError(qPrintable(erro));
      return;
    }
  }
  const QByteArray bare = leBenchNfp(caminho), run = leBenchNfp(nomeArquivoBenchNfp(pastaRunNfp()));
  if (!run.isEmpty() && bare != run) state.SkipWithError("the bare file differs from the run's file");
  state.counters["linhas"] = double(bare.count("\r\n"));
}

}  // namespace

int main(int argc, char** argv) {
  bancobench::RatioReporter relator("Geracao", QStringLiteral("run / bare"), "3x");
  return bancobench::Executa(argc, argv, true, [](const QString& m) {
    const std::string nome = m.toStdString();
    benchmark::RegisterBenchmark(("Geracao/" + nome).c_str(), BM_Geracao, m)->Unit(benchmark::kMillisecond)->Iterations(3);
    benchmark::RegisterBenchmark(("Bare/" + nome).c_str(), BM_Bare, m)->Unit(benchmark::kMillisecond)->Iterations(3);
    benchmark::RegisterBenchmark(("Piso/" + nome).c_str(), bancobench::ComPiso(BM_Bare), m)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
  }, relator);
}
