#include "fiscal/GeracaoNfp.h"

#include "common/Conexao.h"
#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "fiscal/ParametrosEcf.h"
#include "platform/crypto/AssinaturaRsa.h"
#include "platform/db/Recordset.h"
#include "platform/ui/App.h"
#include "platform/ui/Messages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <filesystem>
#include <memory>
#include <system_error>
#include <utility>
#include <vector>

using namespace FuncoesDiv;

namespace ArquivoNfp {

QChar LetraDiaNfp(int dia, bool oracle) {
  if (dia >= 1 && dia <= 9) return QLatin1Char(char('0' + dia));
  if (oracle || dia <= 19) return QLatin1Char(char('A' + dia - 10));
  if (dia <= 30) return QLatin1Char(char('L' + dia - 20));
  return QLatin1Char('X');
}

QChar LetraMesNfp(int mes) { return mes <= 9 ? QLatin1Char(char('0' + mes)) : QLatin1Char(char('A' + mes - 10)); }

QString NomeArquivoNfp(const QString& radical, const QDate& data, bool oracle) {
  return radical + QLatin1Char('.') + LetraDiaNfp(data.day(), oracle) + LetraMesNfp(data.month()) +
         QString::number(data.year() % 10);
}

namespace {

const QString kFormatoDataNfp = QStringLiteral("dd/MM/yyyy");

LinhaNfp linhaDoRecordsetNfp(const db::Recordset& rs) {
  LinhaNfp l;
  for (int i = 0; i < rs.fieldCount(); ++i) l.insert(rs.fieldName(i).toLower(), rs.value(i));
  return l;
}

using MontaNfp = QByteArray (*)(const LinhaNfp&, const EntradasNfp&);

struct ConsultaNfp {
  QString sql;
  QVariantList valores;
};

// The record passes of one run over one open file. A pass that fails has reported why and
// the run stops.
class EscritorNfp {
 public:
  EscritorNfp(QFile& arquivo, const EntradasNfp& entradas, LogNfp log) : arquivo_(arquivo), e_(entradas), log_(std::move(log)) {}

  bool erro = false;  // a record kind found no rows

  // The record kinds a run writes: each one an equal share of the progress bar.
  static constexpr int kSecoes = 9;

  // One record kind: its progress line, the rows of the query, the empty-record line.
  bool secao(const char* progresso, const char* vazio, const ConsultaNfp& c, MontaNfp monta) {
    inicia(progresso);
    db::Recordset& rs = abre(c);
    if (!rs.isOpen()) return false;
    if (rs.Eof() && vazio) {
      lista(vazio);
      erro = true;
    }
    return linhas(rs, monta);
  }

  // The lines of each coupon's rows (items, payments), coupon by coupon in the order of the
  // coupon query. The day's rows come in one query (a query per coupon made the run wait on
  // the server thousands of times) and are grouped by the coupon counter in column chave.
  bool porCupom(const char* progresso, const char* vazio, const ConsultaNfp& cupons, const ConsultaNfp& doDia,
                const char* chave, MontaNfp monta) {
    inicia(progresso);
    db::Recordset& rs = abre(cupons);
    if (!rs.isOpen()) return false;
    if (rs.Eof() && vazio) {
      lista(vazio);
      erro = true;
    }
    if (rs.Eof()) return true;
    db::Recordset detalhes;
    if (!abretabela(detalhes, doDia.sql, cnnBanco, 1, doDia.valores)) return false;
    QHash<qint64, QList<LinhaNfp>> porContador;
    const QString coluna = QString::fromLatin1(chave);
    for (; !detalhes.Eof(); detalhes.MoveNext())
      porContador[detalhes.value(coluna).toLongLong()].append(linhaDoRecordsetNfp(detalhes));
    for (; !rs.Eof(); rs.MoveNext()) {
      avanca(rs);
      const auto it = porContador.constFind(rs.value(QStringLiteral("st_contador_doc")).toLongLong());
      if (it == porContador.cend()) continue;
      for (const LinhaNfp& l : *it)
        if (!grava(l, monta)) return false;
    }
    return true;
  }

  void lista(const char* texto) {
    if (texto && log_) log_(QString::fromUtf8(texto));
  }

 private:
  // The rows of the query, read once for the run: a query read again (the day's coupons, which
  // the items and payments follow) is walked again from its first row. Not open when the read
  // failed (reported).
  db::Recordset& abre(const ConsultaNfp& c) {
    for (auto& [consulta, rs] : lidas_)
      if (consulta.sql == c.sql && consulta.valores == c.valores && rs->isOpen()) {
        if (rs->RecordCount() > 0) rs->MoveFirst();
        return *rs;
      }
    lidas_.emplace_back(c, std::make_unique<db::Recordset>());
    db::Recordset& rs = *lidas_.back().second;
    if (!abretabela(rs, c.sql, cnnBanco, 1, c.valores)) rs.Close();
    return rs;
  }
  std::vector<std::pair<ConsultaNfp, std::unique_ptr<db::Recordset>>> lidas_;

  // A record kind starts: its line in the log and the status bar, the bar at its share.
  void inicia(const char* progresso) {
    lista(progresso);
    MensagemStatus(QString::fromUtf8(progresso));
    ++iniciadas_;
    ProgressoAvanca(100.0 * (iniciadas_ - 1) / kSecoes);
  }
  // The bar within the current kind, by the share of its rows walked.
  void avanca(const db::Recordset& rs) {
    const int total = rs.RecordCount();
    ProgressoAvanca(100.0 * (iniciadas_ - 1 + (total > 0 ? double(rs.AbsolutePosition()) / total : 1.0)) / kSecoes);
  }

  bool linhas(db::Recordset& rs, MontaNfp monta) {
    for (; !rs.Eof(); rs.MoveNext()) {
      avanca(rs);
      if (!grava(linhaDoRecordsetNfp(rs), monta)) return false;
    }
    return true;
  }

  bool grava(const LinhaNfp& row, MontaNfp monta) {
    QByteArray linha;
    try {
      linha = monta(row, e_);
    } catch (const ErroRegistroNfp& falha) {
      if (log_)
        log_(falha.texto());
      else
        ui::MsgBox(falha.texto(), ui::Critical, QStringLiteral("Geração NFP"));
      return false;
    }
    linha.append("\r\n");
    if (arquivo_.write(linha) != linha.size()) {
      const QString texto = QStringLiteral("Não foi possível gravar o arquivo %1").arg(arquivo_.fileName());
      if (log_)
        log_(texto);
      else
        ui::MsgBox(texto, ui::Critical, QStringLiteral("Geração NFP"));
      return false;
    }
    return true;
  }

  QFile& arquivo_;
  const EntradasNfp& e_;
  LogNfp log_;
  int iniciadas_ = 0;  // record kinds started
};

// Clears the progress bar and the status text at the run's end, however it ends.
struct FimProgressoNfp {
  FimProgressoNfp() = default;
  FimProgressoNfp(const FimProgressoNfp&) = delete;
  FimProgressoNfp& operator=(const FimProgressoNfp&) = delete;
  ~FimProgressoNfp() {
    Progresso(101);
    MensagemStatus(QString());
  }
};

QString tabNfp(const char* nome) { return NomeTabela(QString::fromLatin1(nome)); }

// Rows of one day: [the day, the next day), so a stored time does not hide the row.
QVariantList diaNfp(const QDate& d) { return {d.startOfDay(), d.addDays(1).startOfDay()}; }

// The detail-tape parameters a run reads (of the printer, and 13 of all printers), in one
// statement.
const QStringList& codigosNfp() {
  static const QStringList c{"02", "04", "05", "06", "08", "09", "10", "13", "19", "32", "33", "35", "39"};
  return c;
}

// The printer's rows of the detail-tape parameters, read once per run.
EntradasNfp entradasDoEcfNfp(const ParametrosEcf::Lidos& par, const QString& ecf) {
  EntradasNfp e;
  e.id.ecf = ecf;
  e.id.letraMf = par.valor("02", ecf);
  e.id.tipo = par.valor("04", ecf);
  e.id.marca = par.valor("05", ecf);
  e.id.modelo = par.valor("06", ecf);
  e.versaoSb = par.valor("19", ecf);
  e.dataSb = par.valor("08", ecf);
  e.horaSb = par.valor("09", ecf);
  e.ordemEcf = par.valor("10", ecf, true);
  e.dataCadastro = par.valor("32", ecf);
  e.horaCadastro = par.valor("33", ecf);
  e.croCadastro = par.valor("35", ecf);
  return e;
}

// The printer's partial totalisers the services of the session's establishment sell under:
// their registers' totaliser ("05", or "S05" as other families name it) as a two-digit index.
QSet<QString> indicesIssNfp() {
  QSet<QString> indices;
  db::Recordset rs;
  if (!abretabela(rs,
                  "select distinct d.prod_ecf from" + NomeTabela(QStringLiteral("produtos_detalhe")) + "d," +
                      NomeTabela(QStringLiteral("produtos")) +
                      "p where d.emp_codigo = ? and d.est_codigo = ? and p.prod_codigo = d.prod_codigo and "
                      "p.prod_tipo = 'S' and d.prod_ecf is not null",
                  cnnBanco, 1, {int(intEmpresa), int(intEstab)}))
    return indices;
  static const QRegularExpression indice(QStringLiteral("^[Ss]?(\\d{1,2})$"));
  for (; !rs.Eof(); rs.MoveNext()) {
    const QRegularExpressionMatch m = indice.match(NuloTexto(rs.value(0)).trimmed());
    if (m.hasMatch()) indices.insert(m.captured(1).rightJustified(2, QLatin1Char('0')));
  }
  return indices;
}

// `de` takes the place of `para` in one step (the file system's rename replaces a file that is
// there), so a reader finds the earlier file or the new one whole, never none.
bool substituiNfp(const QString& de, const QString& para) {
  std::error_code erro;
  std::filesystem::rename(std::filesystem::path(QFile::encodeName(de).toStdString()),
                          std::filesystem::path(QFile::encodeName(para).toStdString()), erro);
  return !erro;
}

bool gravaTextoNfp(const QString& caminho, const QByteArray& bytes, bool anexa) {
  QFile f(caminho);
  if (!f.open(anexa ? QIODevice::Append : (QIODevice::WriteOnly | QIODevice::Truncate))) return false;
  return f.write(bytes) == bytes.size() && f.flush();
}

}  // namespace

QString ChaveDesenvolvedorNfp() {
  const QString valor =
      Conexao::TextoInstalacao(QString::fromLatin1(kSecaoChave), QString::fromLatin1(kChaveDesenvolvedor)).trimmed();
  if (valor.isEmpty()) return {};
  return QDir::cleanPath(QDir(QFileInfo(Conexao::ArquivoInstalacao()).absolutePath()).absoluteFilePath(valor));
}

bool ConfereChaveDesenvolvedorNfp(const QString& caminho, QString* falha) {
  const auto recusa = [&](const QString& texto) {
    if (falha) *falha = texto;
    return false;
  };
  const QFileInfo info(caminho);
  if (!info.isFile()) return recusa(QStringLiteral("A chave de assinatura %1 não foi encontrada.").arg(caminho));
  constexpr auto outros = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
  if (info.permissions() & outros)
    return recusa(QStringLiteral("A chave de assinatura %1 pode ser lida por outros usuários: deixe-a legível só pelo "
                                 "usuário do programa.")
                      .arg(caminho));
  crypto::ChavePublicaRsa publica;
  QString erro;
  if (!crypto::ExportaChavePublicaRsa(caminho, &publica, &erro)) return recusa(erro);
  if (publica.bits != 1024)
    return recusa(QStringLiteral("A chave de assinatura %1 não é uma chave RSA de 1024 bits.").arg(caminho));
  return true;
}

QString GeraArquivoNFP(const PedidoNfp& p, const LogNfp& log) {
  const ParametrosEcf::Lidos par(codigosNfp(), p.ecf);
  const QString radical = par.valor("39", p.ecf, true);
  if (radical.isEmpty()) return {};
  const QString nome = NomeArquivoNfp(radical, p.data, strBanco == QLatin1String("Oracle"));
  const QString pasta = nome.left(nome.size() - 12);
  const QString chavePrivada = pasta + QStringLiteral("mykey.pem");
  const QString chavePublica = pasta + QStringLiteral("pubkey.pem");
  const QString ead = pasta + QStringLiteral("EAD.txt");

  // A reduction with no rows in the mirror: the file cannot be whole, and its end says which
  // reduction is missing and what to do.
  QSqlQuery z = cnnBanco.Run(" select count(*) from " + tabNfp("nfp_e12") + " where rz_num_crz = ? and rz_ecf = ? ",
                             {p.reducao, p.ecf});
  const bool semReducao = z.next() && z.value(0).toLongLong() == 0;

  // Written under temporary names: the earlier file of the day and its EAD.txt stay as they are
  // until the new file is whole and signed, which then takes their place.
  const QString parcial = nome + QStringLiteral(".parcial");
  const QString eadParcial = ead + QStringLiteral(".parcial");
  struct DescartaParcial {
    const QString& caminho;
    ~DescartaParcial() {
      if (QFile::exists(caminho)) QFile::remove(caminho);
    }
  } descarta{parcial}, descartaEad{eadParcial};
  log(QStringLiteral("Criando Arquivo ") + nome);
  QFile arquivo(parcial);
  if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    log(QStringLiteral("Não foi possível criar o arquivo %1").arg(nome));
    return nome;
  }
  EntradasNfp e = entradasDoEcfNfp(par, p.ecf);
  e.indicesIss = indicesIssNfp();
  const QString cnpjSh = par.valor("13", {});
  const QVariantList dia = diaNfp(p.data);
  const QString cuponsDoDia =
      " from " + tabNfp("nfp_e14") + " where st_dt_inicio_emissao >= ? and st_dt_inicio_emissao < ? and st_ecf = ? ";
  // In the counter's order on every engine (the items and payments follow the coupons).
  const ConsultaNfp cupons{" select * " + cuponsDoDia + " order by st_contador_doc, st_codigo ", {dia[0], dia[1], p.ecf}};

  FimProgressoNfp fimProgresso;
  EscritorNfp w(arquivo, e, log);
  const bool completo =
      w.secao("Gravando Registro E00...", "E00 -> Não há registros",
              {" select * from " + tabNfp("nfp_e00") + " where sh_cnpj = ? ", {cnpjSh}}, &RegistroE00::Linha) &&
      w.secao("Gravando Registro E01...", "E01 -> Não há registros",
              {" select * from " + tabNfp("nfp_e01") +
                   " where ie_ecf = ? and ie_crz_final = ? and ie_dt_inicial >= ? and ie_dt_inicial < ? ",
               {p.ecf, p.reducao, dia[0], dia[1]}},
              &RegistroE01::Linha) &&
      w.secao("Gravando Registro E02...", "E02 -> Não há registros",
              {" select * from " + tabNfp("nfp_e02") + " where ic_crz = ? and ic_ecf = ? ", {p.reducao, p.ecf}},
              &RegistroE02::Linha) &&
      w.secao("Gravando Registro E12...", "E12 -> Não há registros",
              {" select * from " + tabNfp("nfp_e12") +
                   " where rz_num_crz = ? and rz_ecf = ? and rz_dt_movimento >= ? and rz_dt_movimento < ? ",
               {p.reducao, p.ecf, dia[0], dia[1]}},
              &RegistroE12::Linha) &&
      w.secao("Gravando Registros E13...", "E13 -> Não há registros",
              {" select * from " + tabNfp("nfp_e13") + " where drz_crz = ? and drz_ecf = ? order by drz_totalizador ",
               {p.reducao, p.ecf}},
              &RegistroE13::Linha) &&
      w.secao("Gravando Registros E14...", "E14 -> Não há registros", cupons, &RegistroE14::Linha) &&
      w.porCupom("Gravando Registros E15...", nullptr, cupons,
                 {" select * from " + tabNfp("nfp_e15") + " where it_ecf = ? and it_contador_doc in (select st_contador_doc " +
                      cuponsDoDia + ") order by it_contador_doc, it_num_item, it_codigo ",
                  {p.ecf, dia[0], dia[1], p.ecf}},
                 "it_contador_doc", &RegistroE15::Linha) &&
      w.secao("Gravando Registros E16...", "E16 -> Não há registros",
              {" select * from " + tabNfp("nfp_e16") + " where de_num_crz = ? and de_ecf = ? order by de_num_coo, de_codigo ",
               {p.reducao, p.ecf}},
              &RegistroE16::Linha) &&
      w.porCupom("Gravando Registros E21...", "E21 -> Não há registros", cupons,
                 {" select * from " + tabNfp("nfp_e21") + " where fp_ecf = ? and fp_num_ccf in (select st_contador_doc " +
                      cuponsDoDia + ") order by fp_num_ccf, fp_codigo ",
                  {p.ecf, dia[0], dia[1], p.ecf}},
                 "fp_num_ccf", &RegistroE21::Linha);
  arquivo.close();
  if (!completo) return nome;

  log(QStringLiteral("Geração do registro EAD"));
  QString falha;
  bool assinado = true;
  const QString chaveDesenvolvedor = ChaveDesenvolvedorNfp();
  const QString chaveAssinatura = chaveDesenvolvedor.isEmpty() ? chavePrivada : chaveDesenvolvedor;
  if (!chaveDesenvolvedor.isEmpty()) {
    assinado = ConfereChaveDesenvolvedorNfp(chaveDesenvolvedor, &falha);
  } else {
    // No developer's key: a key pair of this folder, which no authority knows.
    if (!QFile::exists(chavePrivada)) {
      log(QStringLiteral("Gerando Chave Privada"));
      assinado = crypto::CriaChavePrivadaRsa(chavePrivada, 1024, &falha);
    }
    if (assinado && !QFile::exists(chavePublica)) {
      log(QStringLiteral("Gerando Chave Pública"));
      assinado = crypto::CriaChavePublicaRsa(chavePrivada, chavePublica, &falha);
    }
    if (assinado) log(QString::fromUtf8(kAvisoChaveInstalacao));
  }
  QString assinatura;
  if (assinado) {
    QFile lido(parcial);
    if (lido.open(QIODevice::ReadOnly)) {
      assinatura = crypto::AssinaMd5Rsa(chaveAssinatura, lido.readAll(), &falha);
    } else {
      falha = QStringLiteral("Não foi possível ler o arquivo %1").arg(nome);
    }
    assinado = !assinatura.isEmpty();
  }
  // EAD.txt as the digest command writes it; the EAD line after the file's last record.
  if (assinado && !gravaTextoNfp(eadParcial, ("RSA-MD5(" + nome + ")= " + assinatura + "\n").toLocal8Bit(), false)) {
    assinado = false;
    falha = QStringLiteral("Não foi possível gravar o arquivo %1").arg(ead);
  }
  if (assinado && (!gravaTextoNfp(parcial, RegistroEAD::Linha(assinatura) + "\r\n", true) ||
                   !substituiNfp(parcial, nome))) {
    assinado = false;
    falha = QStringLiteral("Não foi possível gravar o arquivo %1").arg(nome);
  }
  if (assinado && !substituiNfp(eadParcial, ead)) {
    assinado = false;
    falha = QStringLiteral("Não foi possível gravar o arquivo %1").arg(ead);
  }
  if (!assinado) {
    log(falha);
    log(QStringLiteral("Arquivo Gerado com ERRO"));
    return nome;
  }
  log(QStringLiteral("Registro EAD Gerado"));
  if (w.erro) {
    log(QStringLiteral("Arquivo Gerado com ERRO"));
    log(QStringLiteral("Verifique a data de movimento, número da Redução Z e o ECf."));
    if (semReducao)
      log(QStringLiteral("Os registros da Redução Z %1 do ECF %2 não estão no banco de dados: este arquivo não vale "
                         "pelo dia. Se a redução foi feita numa estação que perdeu a conexão, abra nela os Utilitários "
                         "do ECF (ou inicie de novo o programa) para gravar os registros que ela guardou e gere o "
                         "arquivo outra vez; se não, faça a Leitura da Memória Fiscal por Redução Z e informe os "
                         "valores ao responsável pela escrita fiscal.")
              .arg(p.reducao)
              .arg(p.ecf));
  } else {
    log(QStringLiteral("Geração executada com sucesso"));
  }
  return nome;
}

namespace TesteNfp {

QString Pasta() { return QDir::cleanPath(ui::App::Path() + QStringLiteral("/../RFD")) + QLatin1Char('/'); }

QString NomeArquivo(const QDate& data) {
  return QString::fromLatin1(kPrefixoArquivo) + QLatin1Char('.') + LetraDiaNfp(data.day(), false) +
         LetraMesNfp(data.month()) + QString::number(data.year() % 100);
}

EntradasNfp Entradas(const IdentidadeEcfNfp& id, const QDate& data) {
  EntradasNfp e;
  e.id = id;
  e.numAplicativo = 0;
  e.versaoSb = QStringLiteral("01.01.02");
  e.dataSb = QStringLiteral("10/04/2007");
  e.horaSb = QStringLiteral("14:18:48");
  e.ordemEcf = 1;
  e.dataCadastro = QStringLiteral("26/06/2007");
  e.horaCadastro = QStringLiteral("18:02:21");
  e.croCadastro = 1;
  e.dataFixa = data.toString(kFormatoDataNfp);
  e.indicesIss = indicesIssNfp();
  return e;
}

bool Gera(const EntradasNfp& e, const QDate& data, qint64 reducao, const QString& caminho) {
  QDir().mkpath(QFileInfo(caminho).absolutePath());
  QFile arquivo(caminho);
  if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    ui::MsgBox(QStringLiteral("Não foi possível criar o arquivo %1").arg(caminho), ui::Critical,
               QStringLiteral("Geração NFP"));
    return false;
  }
  const QVariantList dia = diaNfp(data);
  const QString cuponsDoDia =
      " from " + tabNfp("nfp_e14") + " where st_dt_inicio_emissao >= ? and st_dt_inicio_emissao < ? ";
  const ConsultaNfp cupons{" select * " + cuponsDoDia, dia};
  EscritorNfp w(arquivo, e, nullptr);
  const bool ok =
      w.secao(nullptr, nullptr, {" select * from " + tabNfp("nfp_e00"), {}}, &RegistroE00::Linha) &&
      w.secao(nullptr, nullptr,
              {" select * from " + tabNfp("nfp_e01") + " where ie_dt_inicial >= ? and ie_dt_inicial < ? ", dia},
              &RegistroE01::Linha) &&
      w.secao(nullptr, nullptr,
              {" select * from " + tabNfp("nfp_e02") + " where ic_data_reducao >= ? and ic_data_reducao < ? ", dia},
              &RegistroE02::Linha) &&
      w.secao(nullptr, nullptr, {" select * from " + tabNfp("nfp_e12") + " where rz_num_crz = ? ", {reducao}},
              &RegistroE12::Linha) &&
      w.secao(nullptr, nullptr, {" select * from " + tabNfp("nfp_e13") + " where drz_crz = ? ", {reducao}},
              &RegistroE13::Linha) &&
      w.secao(nullptr, nullptr, cupons, &RegistroE14::Linha) &&
      w.porCupom(nullptr, nullptr, cupons,
                 {" select * from " + tabNfp("nfp_e15") + " where it_contador_doc in (select st_contador_doc " + cuponsDoDia +
                      ") order by it_contador_doc, it_num_item, it_codigo ",
                  dia},
                 "it_contador_doc", &RegistroE15::Linha) &&
      w.secao(nullptr, nullptr,
              {" select * from " + tabNfp("nfp_e16") + " where de_dt_final >= ? and de_dt_final < ? ", dia},
              &RegistroE16::Linha) &&
      w.porCupom(nullptr, nullptr, cupons,
                 {" select * from " + tabNfp("nfp_e21") + " where fp_num_ccf in (select st_contador_doc " + cuponsDoDia +
                      ") order by fp_num_ccf, fp_codigo ",
                  dia},
                 "fp_num_ccf", &RegistroE21::Linha);
  arquivo.close();
  return ok;
}

}  // namespace TesteNfp

}  // namespace ArquivoNfp
