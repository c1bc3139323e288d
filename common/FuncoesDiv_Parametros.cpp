// Parameters, the ini file and the daily logs.

#include "common/FuncoesDiv.h"
#include "common/ParamKey.h"
#include "common/Sessao.h"

#include "platform/settings/IniFile.h"
#include "platform/ui/App.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Messages.h"
#include "platform/vb/Cp1252.h"
#include "platform/vb/Variant.h"

#include <QFile>
#include <QStringBuilder>
#include <optional>

namespace FuncoesDiv {

namespace {

constexpr int kIniLargura = 100;

QString estacaoOuGeral(const QString& estacao) { return estacao.isEmpty() ? QStringLiteral("GERAL") : estacao; }

QString selectParametro(const QString& tabela) {
  return " select * from " + NomeTabela(tabela) + " where par_tabela = ? and par_posicao = ? and par_estacao = ? ";
}

// Bumped by every parameter written: a LoteParametros drops what it read before.
int& geracaoParametrosEscritos() {
  static int g = 0;
  return g;
}

// The row of one parameter (a failed read is nothing: the opening has answered it).
std::optional<Param::LoteParametros::Linha> linhaParametroDe(const QString& tabela, short t, const QString& p,
                                                             const QString& estacao) {
  const QString sql = selectParametro(tabela);  // kept apart: strSql stays the caller's
  db::Recordset rs;
  if (!abretabela(rs, sql, cnnBanco, 1, {int(t), p, estacaoOuGeral(estacao)})) return std::nullopt;
  if (rs.Eof()) return Param::LoteParametros::Linha{};
  return Param::LoteParametros::Linha{true, rs.value(QStringLiteral("par_descricao"))};
}

// The answer of a read from the row found: the messages of a required parameter that is
// missing or empty, else the status text back and the value.
QString respostaParametro(const QString& rotulo, short t, const QString& p, bool obrigatorio,
                          const Param::LoteParametros::Linha& linha) {
  auto falta = [&](const QString& motivo) {
    const QString id = QString::number(t) + "/" + p;
    strMensagem = rotulo + id + motivo + QChar(13) + QStringLiteral("Contate o administrador do sistema!");
    strBotoes = QStringLiteral("16");
    strTitulo = QStringLiteral("Erro de parametrização");
    Mensagem();
    return QString();
  };
  if (!linha.achou) {
    if (obrigatorio) return falta(QStringLiteral(" não foi identificado!"));
    MensagemStatus(QString());
    return {};
  }
  if (vb::IsNull(linha.valor) && obrigatorio) return falta(QStringLiteral(" não está preenchido!"));
  MensagemStatus(QString());
  return NuloTexto(linha.valor);
}

const QString& rotuloParametros() {
  static const QString r = QStringLiteral("O parâmetro ");
  return r;
}

QString leParametroDe(const QString& tabela, const QString& rotulo, short t, const QString& p, bool obrigatorio,
                      const QString& estacao) {
  MensagemStatus(QStringLiteral("Lendo parâmetro..."));
  const auto linha = linhaParametroDe(tabela, t, p, estacao);
  if (!linha) return {};
  return respostaParametro(rotulo, t, p, obrigatorio, *linha);
}

// The lot LeParametro reads through (Param::UsaLote), if any.
Param::LoteParametros*& loteParametrosAtivo() {
  static Param::LoteParametros* lote = nullptr;
  return lote;
}

QString chaveLoteParametros(short t, const QString& p, const QString& estacao) {
  return QString::number(t) % QChar(u'/') % p % QChar(u'/') % estacao;
}

QString pastaLogs() { return ui::App::Relative(QStringLiteral("..")); }

}  // namespace

QString LeParametro(short t, const QString& p, bool obrigatorio, const QString& estacao) {
  if (Param::LoteParametros* lote = loteParametrosAtivo()) return lote->LeParametro(t, p, obrigatorio, estacao);
  return leParametroDe(QStringLiteral("parametros"), rotuloParametros(), t, p, obrigatorio, estacao);
}

QString LeParametroECF(short t, const QString& p, bool obrigatorio, const QString& estacao) {
  // The two messages of this table word the parameter differently.
  MensagemStatus(QStringLiteral("Lendo parâmetro..."));
  const QString sql = selectParametro(QStringLiteral("Parametros_ECF"));
  db::Recordset rs;
  if (!abretabela(rs, sql, cnnBanco, 1, {int(t), p, estacaoOuGeral(estacao)})) return {};
  const QString id = QString::number(t) + "/" + p;
  auto falta = [&](const QString& texto) {
    strMensagem = texto + QChar(13) + QStringLiteral("Contate o administrador do sistema!");
    strBotoes = QStringLiteral("16");
    strTitulo = QStringLiteral("Erro de parametrização");
    Mensagem();
    return QString();
  };
  if (rs.Eof()) {
    if (obrigatorio) return falta("O parâmetro de RFD (ECF) " + id + " não foi identificado!");
    MensagemStatus(QString());
    return {};
  }
  const QVariant v = rs.value(QStringLiteral("par_descricao"));
  if (vb::IsNull(v) && obrigatorio) return falta("O parâmetro RFD (ECF) " + id + " não está preenchido!");
  MensagemStatus(QString());
  return NuloTexto(v);
}

void GravaParametro(short t, const QString& p, const QString& valor, const QString& comentario, const QString& estacao,
                    short seq, const QString& modulo, const QString& obs) {
  MensagemStatus(QStringLiteral("Gravando parâmetro...    "));
  ++geracaoParametrosEscritos();
  const QString sql = selectParametro(QStringLiteral("parametros"));
  db::Recordset rs;
  if (!abretabela(rs, sql, cnnBanco, 0, {int(t), p, estacaoOuGeral(estacao)})) return;
  if (rs.Eof()) rs.AddNew();
  rs.setValue("par_tabela", int(t));
  rs.setValue("par_posicao", p);
  rs.setValue("par_descricao", valor);
  rs.setValue("par_estacao", estacaoOuGeral(estacao));
  if (!comentario.isEmpty()) rs.setValue("par_coment", comentario);
  rs.setValue("par_seq", int(seq));
  rs.setValue("par_modulo", modulo);
  rs.setValue("par_obs", obs);
  rs.Update();
}

QString LeIni(const QString& secao, const QString& chave) {
  // The value is read into a buffer of 100 characters: at most 99 come back.
  const QString v = settings::IniFile::read(strArquivoIni, secao, chave).left(kIniLargura - 1);
  if (v.isEmpty()) return {};
  return v.trimmed();
}

void GravaIni(const QString& secao, const QString& chave, QString& valor) {
  const QString aparado = valor.trimmed();
  auto falha = [&](const QString& v) {
    ui::messages().show(QStringLiteral("Ocorreu um erro na gravação do registro interno!") + QChar(13) +
                            "Cabeçalho: " + secao + QChar(13) + "Chave: " + chave + QChar(13) + "Valor: " + v +
                            QChar(13) + "Arquivo: " + strArquivoIni,
                        16, QStringLiteral("INI"));
  };
  // LeIni reads back at most kIniLargura - 1 characters: refuse a value it would cut.
  if (aparado.size() > kIniLargura - 1) {
    falha(aparado);
    return;
  }
  valor = aparado.leftJustified(kIniLargura, ' ');
  if (!settings::IniFile::write(strArquivoIni, secao, chave, valor)) falha(valor);
}

void GravaLogErro(const QString& local) {
  const QDateTime agora = ui::clock().now();
  const QString arquivo = pastaLogs() + "/erros" + agora.toString("yyyyMMdd") + ".log";
  const QString chave = agora.toString("dd/MM/yyyy") + " " + agora.toString("HH:mm:ss");
  // The engine's own words beside the person's text, for whoever reads the log.
  const QString detalhe = vb::Err().Detail.simplified();
  const QString valor = ui::App::EXEName() + "." + local + " " + QString::number(vb::Err().Number) + ": " +
                        vb::Err().Description + (detalhe.isEmpty() ? QString() : " [" + detalhe + "]");
  // Read by people only: UTF-8, so that accents read right on the desktop.
  constexpr auto utf8 = settings::IniFile::Encoding::Utf8;
  settings::IniFile::write(arquivo, QStringLiteral("Erros"), chave, valor, utf8);
  settings::IniFile::write(arquivo, QStringLiteral("strSql"), chave, strSql, utf8);
  settings::IniFile::write(arquivo, QStringLiteral("strCmd"), chave, strCmd, utf8);
}

void GravaLogVenda(const QString& texto) {
  const QDateTime agora = ui::clock().now();
  QFile f(pastaLogs() + "/venda" + agora.toString("yyyyMMdd") + ".log");
  if (!f.open(QIODevice::Append))
    throw vb::Error(vb::ErrPathNotFound, QStringLiteral("Não foi possível abrir o log de vendas: %1").arg(f.fileName()));
  // Customers' names and products: the owner's alone, whatever mode the file had.
  f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  const QString linha = agora.toString("dd/MM/yyyy") + " " + agora.toString("HH:mm:ss") + " " + texto + " " +
                        QString::number(vb::Err().Number) + ": " + vb::Err().Description + "\r\n";
  f.write(vb::toCp1252(linha));
}

}  // namespace FuncoesDiv

namespace Param {

namespace {
// The stations a lot reads the rows of: "GERAL", and the session's own.
QStringList estacoesDoLote() {
  using namespace FuncoesDiv;
  return estacaoOuGeral(strEstacao) == QLatin1String("GERAL") ? QStringList{QStringLiteral("GERAL")}
                                                              : QStringList{QStringLiteral("GERAL"), strEstacao};
}
}  // namespace

std::pair<QString, QVariantList> LoteParametros::Leitura(const std::vector<ParamKey>& chaves) {
  using namespace FuncoesDiv;
  const QStringList estacoes = estacoesDoLote();
  QString sql = QStringLiteral("select par_tabela, par_posicao, par_estacao, par_descricao from ") +
                NomeTabela(QStringLiteral("parametros")) + QStringLiteral(" where par_estacao in (?") +
                (estacoes.size() > 1 ? QStringLiteral(", ?)") : QStringLiteral(")")) + QStringLiteral(" and (");
  QVariantList valores;
  for (const QString& e : estacoes) valores << e;
  bool primeira = true;
  for (const ParamKey& k : chaves) {
    sql += (primeira ? QString() : QStringLiteral(" or ")) + QStringLiteral("(par_tabela = ? and par_posicao = ?)");
    primeira = false;
    valores << int(k.tabela) << k.codigo();
  }
  return {sql + QStringLiteral(")"), valores};
}

void LoteParametros::Le(const std::vector<ParamKey>& chaves) {
  using namespace FuncoesDiv;
  Esquece();
  estacao_ = strEstacao;
  geracao_ = geracaoParametrosEscritos();
  aberto_ = true;
  if (chaves.empty()) return;
  const QString tabela = NomeTabela(QStringLiteral("parametros"));
  // Taken before the statement: a change made while it reads gives the next Le another stamp.
  const std::optional<quint64> carimbo = cnnBanco.CarimboDados();
  if (carimbo && guardado_ && guardado_->carimbo == *carimbo && guardado_->geracao == geracao_ &&
      guardado_->estacao == estacao_ && guardado_->tabela == tabela &&
      std::equal(chaves.begin(), chaves.end(), guardado_->chaves.begin(), guardado_->chaves.end())) {
    linhas_ = guardado_->linhas;
    MensagemStatus(QString());
    return;
  }
  guardado_.reset();
  QHash<QString, Linha> linhas;
  for (const ParamKey& k : chaves)
    for (const QString& e : estacoesDoLote()) linhas.insert(chaveLoteParametros(k.tabela, k.codigo(), e), Linha{});
  MensagemStatus(QStringLiteral("Lendo parâmetro..."));
  QVector<QVector<QVariantList>> lidas;
  if (!abreLeituras(cnnBanco, {Leitura(chaves)}, lidas)) return;  // each key is then read when asked
  for (const QVariantList& r : std::as_const(lidas[0])) {
    // The columns as the statement names them: tabela, posicao, estacao, descricao.
    const QString chave = chaveLoteParametros(short(NuloNumero(r.value(0))), NuloTexto(r.value(1)), NuloTexto(r.value(2)));
    auto it = linhas.find(chave);
    if (it == linhas.end()) return;  // a row the keys do not name as such: none is held
    *it = Linha{true, r.value(3)};
  }
  MensagemStatus(QString());
  linhas_ = std::move(linhas);
  if (carimbo) guardado_ = Guardado{chaves, estacao_, tabela, geracao_, *carimbo, linhas_};
}

QString LoteParametros::LeParametro(const ParamKey& chave, bool obrigatorio, const QString& estacao) {
  return LeParametro(chave.tabela, chave.codigo(), obrigatorio, estacao);
}

QString LoteParametros::LeParametro(short t, const QString& p, bool obrigatorio, const QString& estacao) {
  using namespace FuncoesDiv;
  if (aberto_ && (geracao_ != geracaoParametrosEscritos() || estacao_ != strEstacao)) Esquece();
  if (!aberto_) {
    if (externo_) return externo_->LeParametro(t, p, obrigatorio, estacao);
    return leParametroDe(QStringLiteral("parametros"), rotuloParametros(), t, p, obrigatorio, estacao);
  }
  const QString k = chaveLoteParametros(t, p, estacaoOuGeral(estacao));
  auto it = linhas_.constFind(k);
  if (it == linhas_.constEnd()) {
    if (externo_) return externo_->LeParametro(t, p, obrigatorio, estacao);
    MensagemStatus(QStringLiteral("Lendo parâmetro..."));
    const auto linha = linhaParametroDe(QStringLiteral("parametros"), t, p, estacao);
    if (!linha) return {};
    it = linhas_.insert(k, *linha);
  } else if (obrigatorio && (!it->achou || vb::IsNull(it->valor))) {
    // A row held is answered without a read; the message of a missing or empty one shows
    // over the reading's status text, as after a read.
    MensagemStatus(QStringLiteral("Lendo parâmetro..."));
  }
  return respostaParametro(rotuloParametros(), t, p, obrigatorio, *it);
}

void LoteParametros::Esquece() {
  linhas_.clear();
  estacao_.clear();
  geracao_ = -1;
  aberto_ = false;
}

UsaLote::UsaLote(LoteParametros& lote)
    : lote_(lote), anterior_(FuncoesDiv::loteParametrosAtivo()), externo_(lote.externo_) {
  if (anterior_ != &lote) lote.externo_ = anterior_;
  FuncoesDiv::loteParametrosAtivo() = &lote;
}

UsaLote::~UsaLote() {
  FuncoesDiv::loteParametrosAtivo() = anterior_;
  lote_.externo_ = externo_;
}

}  // namespace Param
