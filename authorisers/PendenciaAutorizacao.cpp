// The pending marks of the authorisers' exchanges and their settling.

#include "authorisers/PendenciaAutorizacao.h"

#include "authorisers/FarmaciaPopular.h"
#include "authorisers/TrnCentre.h"
#include "authorisers/comunix/Comunix.h"
#include "authorisers/funcional/Funcional.h"
#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "platform/db/Connection.h"
#include "platform/ui/App.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Messages.h"
#include "platform/vb/Error.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QSaveFile>
#include <QScopeGuard>
#include <QSqlQuery>
#include <algorithm>
#include <functional>

namespace convenio {

const QString kPendTrnCentre = QStringLiteral("TRNCENTRE");
const QString kPendFuncional = QStringLiteral("FUNCIONAL");
const QString kPendComunix = QStringLiteral("COMUNIX");
const QString kPendFPopular = QStringLiteral("FPOPULAR");
const QString kConvenioWeb = QStringLiteral("CONVENIO");

struct EmMaos {
  qint64 id = 0;
  QString autorizador;
  QString nsu, autorizacao;  // the numbers it was marked or approved under
  QString arquivo;       // its reply file
  bool guardado = false;   // the reply was kept for the mark alone: removed with it
  bool encerrada = false;  // nothing stands: the mark goes when the transaction ends
  QString cartao, operador;  // what its undo is sent with
  vb::Currency valor;        // what its messages name
  qint64 ped_numero = 0;
  QString ped_compl;
};

namespace {

// The program's sales alive, each with the marks it holds, and the one taking approvals now.
QList<MarcasVenda*>& vivas() {
  static QList<MarcasVenda*> l;
  return l;
}
MarcasVenda*& emCurso() {
  static MarcasVenda* v = nullptr;
  return v;
}

}  // namespace

// The marks a sale holds, for the database and station they were written on (a program that
// connects elsewhere holds none of them there).
QList<EmMaos>& marcasDe(MarcasVenda& v, const db::Connection& cn) {
  const QString atual = cn.ConnectionString() + QLatin1Char('|') + strEstacao;
  if (v.dono_ != atual) {
    v.lista_->clear();
    v.dono_ = atual;
  }
  return *v.lista_;
}

namespace {

// The mark `id`, whichever sale holds it.
EmMaos* marcaDoId(const db::Connection& cn, qint64 id) {
  for (MarcasVenda* v : vivas())
    for (EmMaos& m : marcasDe(*v, cn))
      if (m.id == id) return &m;
  return nullptr;
}

// Forgets the mark `id`, whichever sale holds it.
void esquece(const db::Connection& cn, qint64 id) {
  for (MarcasVenda* v : vivas()) marcasDe(*v, cn).removeIf([id](const EmMaos& m) { return m.id == id; });
}

// A number as an approval's key: its digits without the zeros before them (a reply gives the
// NSU in twelve digits, a sale may hold it shorter), or the text itself when it has no digit.
QString chaveNumero(const QString& numero) {
  QString d;
  for (QChar c : numero)
    if (c.isDigit() && (!d.isEmpty() || c != QLatin1Char('0'))) d += c;
  return d.isEmpty() ? numero.trimmed() : d;
}

bool daAprovacao(const EmMaos& m, const QString& autorizador, const QString& numero) {
  if (m.autorizador != autorizador || numero.trimmed().isEmpty()) return false;
  const QString k = chaveNumero(numero);
  return (!m.nsu.isEmpty() && chaveNumero(m.nsu) == k) || (!m.autorizacao.isEmpty() && chaveNumero(m.autorizacao) == k);
}

QString tabela() { return FuncoesDiv::NomeTabela(QStringLiteral("autorizacoes_pendentes")); }

void logaFalha(const std::exception& e, const char* onde) {
  vb::Err().Set(e);
  FuncoesDiv::GravaLogErro(QString::fromLatin1(onde));
}

// The marks that went (their approval undone, refused or never taken) whose rows the database
// did not take away (another station's lock outlasted the waits), kept on the station: the next
// settling removes their rows before anything and never undoes them again. One entry is a mark
// by its id, or every mark of an authoriser's approval by its number.
QString arquivoBaixas(const db::Connection& cn) {
  const QByteArray banco = QCryptographicHash::hash(cn.ConnectionString().toUtf8(), QCryptographicHash::Sha1).toHex().left(12);
  return ui::App::Relative(QStringLiteral("autorizacoes_baixadas_%1_%2.json").arg(strEstacao.trimmed(), QString::fromLatin1(banco)));
}

QJsonArray leBaixas(const db::Connection& cn) {
  QFile f(arquivoBaixas(cn));
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QJsonDocument::fromJson(f.readAll()).array();
}

void gravaBaixas(const db::Connection& cn, const QJsonArray& l) {
  if (l.isEmpty()) {
    QFile::remove(arquivoBaixas(cn));
    return;
  }
  QSaveFile f(arquivoBaixas(cn));
  if (f.open(QIODevice::WriteOnly)) {
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    f.write(QJsonDocument(l).toJson(QJsonDocument::Compact));
    if (f.commit()) return;
  }
  vb::Err().Set(vb::Error(vb::ErrPathNotFound, QStringLiteral("Não foi possível gravar %1.").arg(f.fileName())));
  FuncoesDiv::GravaLogErro(QStringLiteral("PendenciaAutorizacao.gravaBaixas"));
}

void guardaBaixa(const db::Connection& cn, const QJsonObject& baixa) {
  QJsonArray l = leBaixas(cn);
  if (!l.contains(baixa)) l.append(baixa);
  gravaBaixas(cn, l);
}

// The statement that removes the rows of one entry.
bool executaBaixa(db::Connection& cn, const QJsonObject& b) {
  try {
    if (b.contains(QLatin1String("id")))
      cn.Execute(QStringLiteral("delete from") + tabela() + QStringLiteral("where id = ?"),
                 {b.value(QLatin1String("id")).toString().toLongLong()});
    else
      cn.Execute(QStringLiteral("delete from") + tabela() + QStringLiteral("where autorizador = ? and (autorizacao = ? or nsu = ?)"),
                 {b.value(QLatin1String("autorizador")).toString(), b.value(QLatin1String("numero")).toString(),
                  b.value(QLatin1String("numero")).toString()});
    return true;
  } catch (const std::exception& e) {
    logaFalha(e, "PendenciaAutorizacao.baixa");
    return false;
  }
}

// Removes the rows of an entry now, or keeps it on the station until a settling can.
void baixa(db::Connection& cn, const QJsonObject& b) {
  if (!executaBaixa(cn, b)) guardaBaixa(cn, b);
}

QJsonObject baixaDoId(qint64 id) { return {{"id", QString::number(id)}}; }

void apaga(db::Connection& cn, qint64 id) { baixa(cn, baixaDoId(id)); }

// The kept entries whose rows the database now takes away; those it still refuses stay, and
// their marks are not settled.
QJsonArray refazBaixas(db::Connection& cn) {
  QJsonArray ficam;
  for (const QJsonValue& v : leBaixas(cn))
    if (!executaBaixa(cn, v.toObject())) ficam.append(v);
  gravaBaixas(cn, ficam);
  return ficam;
}

bool baixada(const QJsonArray& baixas, const Pendencia& p) {
  for (const QJsonValue& v : baixas) {
    const QJsonObject b = v.toObject();
    if (b.contains(QLatin1String("id")) ? b.value(QLatin1String("id")).toString().toLongLong() == p.id
                                        : b.value(QLatin1String("autorizador")).toString() == p.autorizador &&
                                              (b.value(QLatin1String("numero")).toString() == p.autorizacao ||
                                               b.value(QLatin1String("numero")).toString() == p.nsu))
      return true;
  }
  return false;
}

// The reply an approval was read from, kept for the mark alone, handled now.
void removeArquivo(const EmMaos& m) {
  if (m.guardado && !m.arquivo.isEmpty() && QFileInfo(m.arquivo).isFile()) QFile::remove(m.arquivo);
}

// What the program learnt of the marks it lets go (the approval's numbers, the reply file, read
// inside a sale's transaction that was undone) written to their rows, so that the settling that
// takes them over undoes or names the approval by its numbers.
void guardaAprendido(db::Connection& cn, const QList<EmMaos>& marcas, const std::function<bool(const EmMaos&)>& quais) {
  if (cn.transactionLevel() > 0) return;
  for (const EmMaos& m : marcas) {
    if (!quais(m) || (m.nsu.isEmpty() && m.autorizacao.isEmpty() && m.arquivo.isEmpty())) continue;
    try {
      cn.Execute(QStringLiteral("update") + tabela() +
                     QStringLiteral("set situacao = coalesce(?, situacao), nsu = coalesce(?, nsu), "
                                    "autorizacao = coalesce(?, autorizacao), arquivo = coalesce(?, arquivo) where id = ?"),
                 {m.autorizacao.isEmpty() ? QVariant() : QVariant(QStringLiteral("A")),
                  m.nsu.isEmpty() ? QVariant() : QVariant(m.nsu),
                  m.autorizacao.isEmpty() ? QVariant() : QVariant(m.autorizacao),
                  m.arquivo.isEmpty() ? QVariant() : QVariant(m.arquivo), m.id});
    } catch (const std::exception& e) {
      logaFalha(e, "PendenciaAutorizacao.guardaAprendido");
    }
  }
}

QString moeda(vb::Currency v) {
  return QStringLiteral("R$ ") + QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v.toDouble(), 'f', 2);
}

vb::Currency moedaLida(const QVariant& v) {
  if (v.isNull()) return {};
  return vb::Currency::tryParse(v.toString().replace(QLatin1Char('.'), QLatin1Char(','))).value_or(vb::Currency());
}

// `podeSerPronta`: the rows may be those read ahead with others when a sale's start did
// (FuncoesDiv::LeiturasProntas), nothing having been written to them since.
QList<Pendencia> pendenciasDaEstacao(db::Connection& cn, bool podeSerPronta) {
  QList<Pendencia> l;
  const db::Connection::Leitura leitura = LeituraPendencias();
  const QVector<QVariantList>* pronta = podeSerPronta ? FuncoesDiv::LeiturasProntas::procura(cn, leitura) : nullptr;
  const QVector<QVariantList> linhas = pronta ? *pronta : cn.RunKeptLookups({leitura}).value(0);
  for (const QVariantList& r : linhas) {
    const auto value = [&r](int i) { return r.value(i); };
    Pendencia p;
    p.id = value(0).toLongLong();
    p.autorizador = value(1).toString().trimmed();
    p.situacao = value(2).toString().trimmed();
    p.nsu = value(3).toString().trimmed();
    p.autorizacao = value(4).toString().trimmed();
    p.cartao = value(5).toString().trimmed();
    p.valor = moedaLida(value(6));
    p.operador = value(7).toString().trimmed();
    p.emp_codigo = short(value(8).toInt());
    p.est_codigo = short(value(9).toInt());
    p.ped_numero = value(10).toLongLong();
    p.ped_compl = value(11).toString().trimmed();
    p.arquivo = value(12).toString();
    p.pedido = value(13).toString();
    l << p;
  }
  return l;
}

}  // namespace

// ---- The marks

MarcasVenda::MarcasVenda() : lista_(std::make_unique<QList<EmMaos>>()) { vivas().append(this); }

MarcasVenda::~MarcasVenda() {
  vivas().removeAll(this);
  if (emCurso() == this) emCurso() = nullptr;
}

namespace {
// The marks of requests no sale window took (a request outside any sale).
MarcasVenda& doPrograma() {
  static MarcasVenda v;
  return v;
}
}  // namespace

MarcasVenda& MarcasVenda::EmCurso() { return emCurso() ? *emCurso() : doPrograma(); }

void MarcasVenda::Assume() { emCurso() = this; }

qint64 MarcasVenda::Marca(db::Connection& cn, Pendencia p) {
  if (cn.transactionLevel() > 0) return 0;
  try {
    cn.BeginTrans();
    cn.Execute(QStringLiteral("insert into") + tabela() +
                   QStringLiteral("(estacao, autorizador, situacao, nsu, autorizacao, cartao, valor, operador, emp_codigo, "
                                  "est_codigo, ped_numero, ped_compl, arquivo, pedido, criada) "
                                  "values (?, ?, 'E', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {strEstacao, p.autorizador, p.nsu, p.autorizacao, p.cartao, QVariant::fromValue(p.valor), p.operador,
                int(p.emp_codigo ? p.emp_codigo : intEmpresa), int(p.est_codigo ? p.est_codigo : intEstab),
                p.ped_numero ? QVariant(p.ped_numero) : QVariant(), p.ped_compl, p.arquivo, p.pedido,
                ui::clock().now()});
    QSqlQuery q = cn.Run(QStringLiteral("select max(id) from") + tabela() + QStringLiteral("where estacao = ?"), {strEstacao});
    const qint64 id = q.next() ? q.value(0).toLongLong() : 0;
    q.finish();
    cn.CommitTrans();
    if (id)
      marcasDe(*this, cn).append({id, p.autorizador, p.nsu, p.autorizacao, p.arquivo, false, false, p.cartao, p.operador,
                                  p.valor, p.ped_numero, p.ped_compl});
    return id;
  } catch (const std::exception& e) {
    try {
      if (cn.transactionLevel() > 0) cn.RollbackTrans();
    } catch (const std::exception&) {
    }
    logaFalha(e, "PendenciaAutorizacao.MarcaPendencia");
    return 0;
  }
}

QList<qint64> MarcasVenda::Ids(const db::Connection& cn) {
  QList<qint64> l;
  for (const EmMaos& m : marcasDe(*this, cn)) l << m.id;
  return l;
}

bool MarcasVenda::Solta(db::Connection& cn) {
  QList<EmMaos>& l = marcasDe(*this, cn);
  const auto solta = [](const EmMaos& m) { return !m.encerrada; };
  guardaAprendido(cn, l, solta);
  return l.removeIf(solta) > 0;
}

void MarcasVenda::BaixaNaGravacao(db::Connection& cn, const QList<AprovacaoGravada>& gravadas) {
  const auto gravada = [&gravadas](const EmMaos& m) {
    return std::any_of(gravadas.begin(), gravadas.end(), [&m](const AprovacaoGravada& a) {
      return a.id ? a.id == m.id : daAprovacao(m, a.autorizador, a.numero);
    });
  };
  QList<EmMaos>& l = marcasDe(*this, cn);
  // An approval the sale records that was asked for outside any sale window is this sale's now.
  if (this != &doPrograma()) {
    QList<EmMaos>& fora = marcasDe(doPrograma(), cn);
    for (const EmMaos& m : fora)
      if (gravada(m)) l << m;
    fora.removeIf(gravada);
  }
  for (const EmMaos& m : l)
    if (gravada(m) || m.encerrada) cn.Execute(QStringLiteral("delete from") + tabela() + QStringLiteral("where id = ?"), {m.id});
}

bool MarcasVenda::Gravada(db::Connection& cn) {
  QList<EmMaos>& l = marcasDe(*this, cn);
  bool soltas = false;
  QList<EmMaos> restantes;
  for (const EmMaos& m : l) {
    // A mark the commit did not remove (an approval the sale did not record) is given up with it.
    QSqlQuery q = cn.Run(QStringLiteral("select count(*) from") + tabela() + QStringLiteral("where id = ?"), {m.id});
    const bool existe = q.next() && q.value(0).toInt() > 0;
    q.finish();
    if (existe) {
      soltas = true;
      restantes << m;
      continue;
    }
    removeArquivo(m);
  }
  guardaAprendido(cn, restantes, [](const EmMaos&) { return true; });
  l.clear();
  return soltas;
}

void MarcasVenda::Desfeita(db::Connection& cn) {
  QList<EmMaos>& l = marcasDe(*this, cn);
  for (const EmMaos& m : l)
    if (m.encerrada) {
      apaga(cn, m.id);
      removeArquivo(m);
    }
  guardaAprendido(cn, l, [](const EmMaos& m) { return !m.encerrada; });
  l.clear();
}

qint64 MarcaPendencia(db::Connection& cn, Pendencia p) { return MarcasVenda::EmCurso().Marca(cn, std::move(p)); }

void RegistraAprovacao(db::Connection& cn, qint64 id, const QString& nsu, const QString& autorizacao) {
  if (!id) return;
  // Learnt first: a row the database does not update now gets the numbers when the mark goes.
  if (EmMaos* m = marcaDoId(cn, id)) {
    if (!nsu.isEmpty()) m->nsu = nsu;
    if (!autorizacao.isEmpty()) m->autorizacao = autorizacao;
  }
  cn.Execute(QStringLiteral("update") + tabela() +
                 QStringLiteral("set situacao = 'A', nsu = coalesce(?, nsu), autorizacao = coalesce(?, autorizacao) "
                                "where id = ?"),
             {nsu.isEmpty() ? QVariant() : QVariant(nsu), autorizacao.isEmpty() ? QVariant() : QVariant(autorizacao), id});
}

void RegistraArquivo(db::Connection& cn, qint64 id, const QString& arquivo) {
  if (!id) return;
  if (cn.transactionLevel() == 0) cn.Execute(QStringLiteral("update") + tabela() + QStringLiteral("set arquivo = ? where id = ?"), {arquivo, id});
  if (EmMaos* m = marcaDoId(cn, id)) m->arquivo = arquivo, m->guardado = true;
}

void RetiraPendencia(db::Connection& cn, qint64 id) {
  if (!id) return;
  EmMaos* m = marcaDoId(cn, id);
  if (cn.transactionLevel() > 0) {
    if (m) m->encerrada = true;
    return;
  }
  apaga(cn, id);
  if (m) removeArquivo(*m);
  esquece(cn, id);
}

void BaixaPendencia(db::Connection& cn, qint64 id) {
  if (id) cn.Execute(QStringLiteral("delete from") + tabela() + QStringLiteral("where id = ?"), {id});
}

void EncerraPendencias(db::Connection& cn, const QString& autorizador, const QString& numero) {
  QList<qint64> ids;
  for (MarcasVenda* v : vivas())
    for (const EmMaos& m : marcasDe(*v, cn))
      if (daAprovacao(m, autorizador, numero)) ids << m.id;
  for (qint64 id : ids) RetiraPendencia(cn, id);
}

void AprovacaoDesfeita(db::Connection& cn, const QString& autorizador, const QString& numero) {
  if (numero.isEmpty()) return;
  EncerraPendencias(cn, autorizador, numero);
  if (cn.transactionLevel() > 0) return;
  baixa(cn, QJsonObject{{"autorizador", autorizador}, {"numero", numero}});
}

void SoltaPendencia(db::Connection& cn, qint64 id) {
  if (!id) return;
  for (MarcasVenda* v : vivas()) {
    QList<EmMaos>& l = marcasDe(*v, cn);
    const auto esta = [id](const EmMaos& m) { return m.id == id && !m.encerrada; };
    guardaAprendido(cn, l, esta);
    l.removeIf(esta);
  }
}

std::optional<Pendencia> PendenciaEmMaos(const db::Connection& cn, const QString& autorizador, const QString& numero) {
  for (MarcasVenda* v : vivas())
    for (const EmMaos& m : marcasDe(*v, cn))
      if (daAprovacao(m, autorizador, numero)) {
        Pendencia p;
        p.id = m.id;
        p.autorizador = m.autorizador;
        p.nsu = m.nsu;
        p.autorizacao = m.autorizacao;
        p.cartao = m.cartao;
        p.operador = m.operador;
        p.arquivo = m.arquivo;
        p.valor = m.valor;
        p.ped_numero = m.ped_numero;
        p.ped_compl = m.ped_compl;
        return p;
      }
  return std::nullopt;
}

QList<qint64> PendenciasEmMaos(const db::Connection& cn) {
  QList<qint64> l;
  for (MarcasVenda* v : vivas()) l << v->Ids(cn);
  return l;
}

// ---- The words

namespace {
// The authoriser's name with its article: the Funcional is "a Funcional".
struct Nome {
  QString nome;
  bool feminino = false;
  QString de() const { return (feminino ? QStringLiteral("da ") : QStringLiteral("do ")) + nome; }
  QString em() const { return (feminino ? QStringLiteral("na ") : QStringLiteral("no ")) + nome; }
  QString com() const { return (feminino ? QStringLiteral("com a ") : QStringLiteral("com o ")) + nome; }
};
Nome nomeDe(const QString& autorizador) { return {NomeAutorizador(autorizador), autorizador == kPendFuncional}; }
}  // namespace

QString NomeAutorizador(const QString& autorizador) {
  if (autorizador == kPendTrnCentre) return QStringLiteral("TrnCentre");
  if (autorizador == kPendFuncional) return QStringLiteral("Funcional");
  if (autorizador == kPendComunix) return QStringLiteral("COMUNIX");
  if (autorizador == kPendFPopular) return QStringLiteral("DataSus");
  if (autorizador == kConvenioWeb) return QStringLiteral("convênio");
  return autorizador;
}

const QString kTituloAutorizacoes = QStringLiteral("Autorizações pendentes");

Pendencia AprovacaoEmJogo(const db::Connection& cn, Pendencia p) {
  std::optional<Pendencia> m;
  for (const QString& numero : {p.autorizacao, p.nsu})
    if (!m && !numero.isEmpty()) m = PendenciaEmMaos(cn, p.autorizador, numero);
  if (!m) return p;
  const auto completa = [](QString& campo, const QString& de) {
    if (campo.isEmpty()) campo = de;
  };
  completa(p.autorizacao, m->autorizacao);
  completa(p.nsu, m->nsu);
  completa(p.cartao, m->cartao);
  completa(p.operador, m->operador);
  if (p.valor.isZero()) p.valor = m->valor;
  if (!p.ped_numero) p.ped_numero = m->ped_numero, p.ped_compl = m->ped_compl;
  return p;
}

QString DescreveAprovacao(const Pendencia& p) {
  QStringList numeros;
  if (p.autorizador == kPendFPopular) numeros << QStringLiteral("Farmácia Popular");
  if (!p.autorizacao.isEmpty()) numeros << QStringLiteral("autorização ") + p.autorizacao;
  if (!p.nsu.isEmpty()) numeros << (p.autorizador == kPendFuncional ? QStringLiteral("sequencial ") : QStringLiteral("NSU ")) + p.nsu;
  if (!p.cartao.isEmpty()) numeros << QStringLiteral("cartão ") + p.cartao;
  if (!p.valor.isZero()) numeros << moeda(p.valor);
  if (p.ped_numero)
    numeros << QStringLiteral("pedido ") + QString::number(p.ped_numero) +
                   (p.ped_compl.trimmed().isEmpty() ? QString() : QLatin1Char('/') + p.ped_compl.trimmed());
  return QStringLiteral("A aprovação ") + nomeDe(p.autorizador).de() +
         (numeros.isEmpty() ? QString() : QStringLiteral(" (") + numeros.join(QStringLiteral(", ")) + QLatin1Char(')'));
}

QString TextoDesfeita(const Pendencia& p) {
  return DescreveAprovacao(p) + QStringLiteral(" não foi gravada em nenhuma venda e foi desfeita ") + nomeDe(p.autorizador).em() +
         QStringLiteral(". Nada dela ficou valendo: para vender, autorize de novo.");
}

QString TextoPendente(const Pendencia& p, const QString& motivo) {
  const Nome n = nomeDe(p.autorizador);
  return DescreveAprovacao(p) + QStringLiteral(" pode continuar valendo ") + n.em() +
         (motivo.isEmpty() ? QString() : QStringLiteral(" (") + motivo + QLatin1Char(')')) + QStringLiteral(". Cancele-a ") +
         n.com() + QStringLiteral(" antes de autorizar esta venda de novo.");
}

namespace {
void avisa(const QString& antes, const QString& texto, int estilo, const QString& titulo) {
  ui::messages().show(antes.isEmpty() ? texto : antes + QChar(10) + QChar(13) + texto, ui::OKOnly | estilo,
                      titulo.isEmpty() ? kTituloAutorizacoes : titulo);
}
}  // namespace

void AvisaDesfeita(const Pendencia& p, const QString& antes, const QString& titulo) {
  avisa(antes, TextoDesfeita(p), ui::Information, titulo);
}

void AvisaPendente(const Pendencia& p, const QString& motivo, const QString& antes, const QString& titulo) {
  avisa(antes, TextoPendente(p, motivo), ui::Critical, titulo);
}

// ---- The settling

db::Connection::Leitura LeituraPendencias() {
  return {QStringLiteral("select id, autorizador, situacao, nsu, autorizacao, cartao, valor, operador, emp_codigo, "
                         "est_codigo, ped_numero, ped_compl, arquivo, pedido from") +
              tabela() + QStringLiteral("where estacao = ? and situacao <> 'N' order by id"),
          {strEstacao}};
}

bool NadaAAcertar(const db::Connection& cn, const QVector<QVariantList>& pendencias) {
  return pendencias.isEmpty() && leBaixas(cn).isEmpty();
}

AcertoAutorizacoes AcertaPendencias(db::Connection& cn) {
  AcertoAutorizacoes r;
  if (!cn.isOpen() || cn.transactionLevel() > 0 || strEstacao.isEmpty()) return r;
  QList<Pendencia> lista;
  try {
    // The rows read ahead hold until a write-off kept on the station is carried out.
    const bool semBaixas = leBaixas(cn).isEmpty();
    const QJsonArray baixas = refazBaixas(cn);
    lista = pendenciasDaEstacao(cn, semBaixas);
    lista.removeIf([&baixas](const Pendencia& p) { return baixada(baixas, p); });
  } catch (const std::exception& e) {
    logaFalha(e, "PendenciaAutorizacao.AcertaPendencias");
    return r;
  }
  const QList<qint64> emUso = PendenciasEmMaos(cn);
  QStringList linhas;
  for (const Pendencia& p : lista) {
    if (emUso.contains(p.id)) continue;
    DesfechoPendencia d;
    // The undo goes out as the company and establishment of the sale it belonged to.
    const short empresa = intEmpresa, estab = intEstab;
    const auto restaura = qScopeGuard([&] { intEmpresa = empresa, intEstab = estab; });
    if (p.emp_codigo) intEmpresa = p.emp_codigo;
    if (p.est_codigo) intEstab = p.est_codigo;
    if (p.autorizador == kPendTrnCentre)
      d = TrnCentre::DesfazPendente(p);
    else if (p.autorizador == kPendFuncional)
      d = funcional::DesfazPendente(p);
    else if (p.autorizador == kPendComunix)
      d = comunix::DesfazPendente(p);
    else if (p.autorizador == kPendFPopular)
      d = FarmaciaPopular::DesfazPendente(p);
    else
      d.estado = DesfechoPendencia::Pendente;
    Pendencia lida = p;
    if (!d.autorizacao.isEmpty()) lida.autorizacao = d.autorizacao;
    if (!d.nsu.isEmpty()) lida.nsu = d.nsu;
    try {
      switch (d.estado) {
        case DesfechoPendencia::NadaValeu:
          apaga(cn, p.id);
          break;
        case DesfechoPendencia::Desfeita:
          apaga(cn, p.id);
          linhas << TextoDesfeita(lida);
          break;
        case DesfechoPendencia::Pendente:
          // Named once: its numbers stay in the mark for the support.
          cn.Execute(QStringLiteral("update") + tabela() +
                         QStringLiteral("set situacao = 'N', nsu = ?, autorizacao = ? where id = ?"),
                     {lida.nsu, lida.autorizacao, p.id});
          linhas << TextoPendente(lida, QStringLiteral("não foi gravada em nenhuma venda") +
                                            (d.motivo.isEmpty() ? QString() : QStringLiteral(" e ") + d.motivo));
          break;
      }
    } catch (const std::exception& e) {
      logaFalha(e, "PendenciaAutorizacao.AcertaPendencias");
    }
  }
  if (!linhas.isEmpty()) {
    r.houve = true;
    r.mensagem = linhas.join(QStringLiteral("\n\n"));
  }
  return r;
}

}  // namespace convenio
