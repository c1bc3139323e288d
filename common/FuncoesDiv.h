#pragma once
// The common routines of both programs: recordsets and the SQL dialects, parameters,
// the ini file, the error and sale logs, the common message and the status bar, and the
// small text, number and date conversions.

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <initializer_list>

namespace db { class Connection; }
class QWidget;

namespace FuncoesDiv {

// ---- Recordsets and SQL dialects

// Opens rs on the text in mode 0 (dynamic, optimistic), 1 (static, read-only) or
// 2 (dynamic, pessimistic), binding the values to the text's "?" markers in order.
// Offers a retry while another application holds the table; on failure logs, tells the
// user and returns false.
bool abretabela(db::Recordset& rs, const QString& sql, db::Connection& cn, int modo,
                const QVariantList& parametros = {});
// Reads that do not depend on each other, together (db::Connection::RunKeptLookups: one
// round trip on PostgreSQL), their rows into `linhas`; a failure is told as abretabela tells
// it, and false returned.
bool abreLeituras(db::Connection& cn, const QVector<db::Connection::Leitura>& leituras,
                  QVector<QVector<QVariantList>>& linhas);
// Reads made ahead, together, for the routines a work that only reads calls next: while one
// lives, abreLeituras answers a read of the same text and values on the same connection from
// the rows kept here, without a round trip, and sends only the others. They nest (an inner
// one's reads already held by an outer one are not read again). A read foreseen wrongly (other
// values) is simply read when it comes.
class LeiturasProntas {
 public:
  LeiturasProntas();
  ~LeiturasProntas();
  LeiturasProntas(const LeiturasProntas&) = delete;
  LeiturasProntas& operator=(const LeiturasProntas&) = delete;
  // Reads them together and keeps their rows; false, keeping none and telling nothing, when
  // the read failed (each routine then reads at its turn and tells its failure as it would).
  bool le(db::Connection& cn, const QVector<db::Connection::Leitura>& leituras);
  // Keeps rows read otherwise (lidas[i] those of leituras[i]).
  void guarda(db::Connection& cn, const QVector<db::Connection::Leitura>& leituras,
              const QVector<QVector<QVariantList>>& lidas);
  // The rows kept of that read, by this one or an outer one; nullptr when none.
  static const QVector<QVariantList>* procura(const db::Connection& cn, const db::Connection::Leitura& leitura);
  // The rows of the reads: those kept taken from there, the others read together, as
  // abreLeituras reads them but raising the engine's error (vb::Error) untold.
  static QVector<QVector<QVariantList>> lidas(db::Connection& cn, const QVector<db::Connection::Leitura>& leituras);

 private:
  struct Lida {
    const db::Connection* cn;
    QVariantList valores;
    QVector<QVariantList> linhas;
  };
  QHash<QString, QVector<Lida>> lidas_;  // by text
  LeiturasProntas* anterior_;
};

// Runs a command on the session's connection, kept in strCmd; returns the rows affected.
// Raises the engine's error to the caller.
int Executa(const QString& comando, const QVariantList& parametros = {});

// Runs `passo` in one transaction on the session's connection (nested in the caller's when
// one is open), its statements without a savepoint each; a failure rolls it back whole and
// raises again. For a routine that writes many rows of a work table.
void TransacaoInteira(const std::function<void()>& passo);

// On SQLite, beside a contains comparison (like '%TEXT%') of `coluna` of `tabela` (produtos:
// prod_descr, upper(prod_descr) or prod_codigo; clifor: upper(cf_nome)): `linha`, the
// statement's rowid of that table, among the rows that hold the text's longest word (of a long
// run of digits, its last six), read from the table's trigram table (whose match folds case)
// instead of the whole table. The rows found include every row the comparison finds; the
// comparison stays.
// False (nothing to add) on the other engines, where the trigram indexes of PostgreSQL serve
// the comparison itself, and for a text without three characters in a row (the comparison
// then reads the table whole). With `todasPalavras`, the rows hold every word of three
// characters or more instead of the longest alone.
bool CondicaoTrigramas(const QString& tabela, const QString& coluna, const QString& linha, const QString& texto,
                       QString& condicao, QVariant& valor, bool todasPalavras = false);
// The same rows for a read that stops at its first rows (a limit): `de` replaces the table
// (aliased `alias`) in the from clause by its trigram table's rows joined to the table's, read
// as the trigram table finds them, and `condicao` goes into the where clause with `valor`.
bool JuncaoTrigramas(const QString& tabela, const QString& alias, const QString& coluna, const QString& texto, QString& de,
                     QString& condicao, QVariant& valor);
// The last six digits of a long run of digits (seven or more, a bar code), empty for another
// text: the leading digits (country and maker) are shared by most codes, so that an index of
// trigrams finds the rows by these six without reading the lists of nearly every row.
QString FinalCodigo(const QString& texto);
// A typed name or description as the search copies keep it (cf_nome_busca, prod_descr_busca,
// made by the schema's triggers): the accented letters by their bare letter, in capitals.
QString TextoBusca(const QString& texto);
// The like-pattern of a text contained anywhere: TextoBusca between two "%".
QString PadraoBusca(const QString& texto);
// The same folding as an SQL expression of a column without a search copy (the registers'
// small tables), to be compared with a TextoBusca pattern; read without an index.
QString TextoBuscaSQL(const QString& expressao);

// The LIKE pattern of "contains the text" (in capitals) with the wildcards of the text escaped,
// and the comparison of a column that goes with it in the session's dialect.
QString PadraoContem(const QString& texto);
QString CondicaoContem(const QString& coluna);
// The conditions of a product search by part of its description (through its search copy,
// typed in any case and without accents) and part of its code, each with its values, in that
// order; an empty text adds none. They take the index of each engine: on SQLite the trigram
// table (porTrigramas tells that it is read), on PostgreSQL the trigram indexes, a bar code by
// its last six digits. `alias` names the statement's produtos.
struct CondicaoSql {
  QString texto;
  QVariantList valores;
};
QList<CondicaoSql> CondicoesContemProduto(const QString& alias, const QString& descricao, const QString& codigo,
                                          bool* porTrigramas = nullptr);

void CancelaEdicao(db::Recordset& rs, int editando);
QString NomeTabela(const QString& tabela);
// The day as a date literal of the session's dialect, for a text that must hold it written (the
// dialects' own forms); a statement binds DataValor instead, so that its text stays the same
// whatever the day and the engine keeps it prepared.
QString DataSQL(const QVariant& data);
// The same day as a value to bind (a date, or a text dd/mm/yyyy, taken at midnight as DataSQL
// writes it). Raises as DataSQL does on what is not a date.
QVariant DataValor(const QVariant& data);
QString DataHoraSQL(const QVariant& data, const QVariant& hora);
QString TextoSQL(const QString& expressao, short tamanho);
QString DataTextoSQL(const QString& expressao);
QString HoraTextoSQL(const QString& expressao);
// The month of a date expression as two digits, "01" to "12".
QString MesTextoSQL(const QString& expressao);
QString ConcatSQL();
QString SubStrSQL();
// The Null guard: the expression, or `padrao` where it is Null.
QString NuloSQL(const QString& expressao, const QString& padrao);
// The zero guard of a divisor: the expression, or `padrao` where it is 0.
QString SeZeroSQL(const QString& expressao, const QString& padrao);
// The days from the date expression `inicio` to `fim` (negative when `fim` comes first).
QString DiasSQL(const QString& inicio, const QString& fim);
QString NuloTexto(const QVariant& valor);
int NuloNumero(const QVariant& valor);
int ProximoCodigo(const QString& tabela, const QString& campo, const QString& chaves,
                   const QString& condicao, const QVariantList& parametros = {});
// The read of the largest code ProximoCodigo makes, for a work that reads it ahead with others
// (LeiturasProntas: a code proposed outside a transaction is then taken from there).
db::Connection::Leitura LeituraProximoCodigo(const QString& tabela, const QString& campo, const QString& condicao,
                                             const QVariantList& parametros = {});
// ProximoCodigo for an internal sequence nobody sees, taken inside a longer transaction (a
// sale's): the same number, reserved without the table's lock, so other stations numbering
// meanwhile neither wait for that transaction nor take the number (Connection::ReserveNext;
// a number rolled back after a higher one was committed leaves a gap).
int ReservaCodigo(const QString& tabela, const QString& campo, const QString& condicao,
                  const QVariantList& parametros = {});
QString ContaRegistros(db::Recordset& rs, const QString& caption, bool soContagem);

// ---- Parameters, ini file and logs

QString LeParametro(short tabela, const QString& posicao, bool obrigatorio, const QString& estacao);
QString LeParametroECF(short tabela, const QString& posicao, bool obrigatorio, const QString& estacao);
void GravaParametro(short tabela, const QString& posicao, const QString& valor, const QString& comentario,
                    const QString& estacao, short seq, const QString& modulo, const QString& obs);
QString LeIni(const QString& secao, const QString& chave);
void GravaIni(const QString& secao, const QString& chave, QString& valor);
void GravaLogErro(const QString& local);
void GravaLogVenda(const QString& texto);

// ---- Messages and status bar

// Shows strMensagem with the style strBotoes and the title strTitulo; the answer code
// goes into strResposta.
void Mensagem();
// Panel 5 of the main window's status bar; the empty text restores the default text.
// The establishment's name in the default text is read once per connection, company and
// establishment; EsqueceNomeEstabelecimento drops it (a company chosen again, a register
// that renamed it, a new session).
void MensagemStatus(const QString& texto);
// A notice of the connection (dropped by the server and opened again) kept beside the default
// status text, with its time; empty clears it (a new login).
void AvisoConexao(const QString& texto);
void EsqueceNomeEstabelecimento();
// The text progress bar of panel 6.
void Progresso(double percentual);
// Progresso within a long step: when the bar grows, and at least every tenth of a second, the
// windows repaint (user input waits). Cheap enough to call once per row.
void ProgressoAvanca(double percentual);
// The status-bar panel of the progress bar.
inline constexpr int kPainelProgresso = 6;
// One bar over an action of several steps, each of which runs the bar from 0 to 100 on its own
// (a selection, a work table, the report's run): while it lives, each Progresso(0) after the
// first moves to the next step, whose 0 to 100 fills that step's share (`pesos`, in order)
// from where the bar stands, so the bar only grows; the end of a step (above 100) empties it
// only in the last one. Made at the start of the action, gone at its end (the bar with it).
// A statement that runs long while a bar lives moves the bar on by itself (never past four
// fifths of what is left of its step), so the bar never stands still a second. An
// EtapasProgresso made inside another's action shares what is left of the bar and takes it
// over for the rest of that action.
class EtapasProgresso {
 public:
  explicit EtapasProgresso(std::initializer_list<double> pesos);
  // The bar of an action that starts with statements only (a report's selection): none shows
  // until a statement has run 0,4 s, and then it grows while they run, up to three fifths;
  // the first Progresso(0) (the report's run) fills the rest from where it stands.
  enum class Inicio { Consultas };
  explicit EtapasProgresso(Inicio);
  ~EtapasProgresso();
  EtapasProgresso(const EtapasProgresso&) = delete;
  EtapasProgresso& operator=(const EtapasProgresso&) = delete;
};

// A long work of a window (a report's selection and drawing, a work table, a file, a
// transfer), modal to it while it lives: whenever its statements wait (see
// db::Connection::setEspera) and whenever it calls ProgressoAvanca or Vez, the windows repaint
// and move, and every user input is held except the "Cancelar" it shows at the foot of its
// window (or Esc); no window closes meanwhile (a close asked for is asked again, through the
// window's own close, at the work's end), and of the windows' timers only one marked with
// PermiteNaEspera fires. Cancelar stops the statement waited for on the server, refuses the
// work's next statements, and makes ProgressoAvanca and Vez raise vb::ErrCancelado: the work's
// error trap undoes its transaction and tells "Operação cancelada." (Cancelado). Made inside
// another one it is part of it.
class TrabalhoLongo {
 public:
  explicit TrabalhoLongo(QWidget* janela);
  // A work that the typing in `livres` (a search's boxes) may overtake: they take their input
  // meanwhile, and no Cancelar shows; the window cancels the work itself and says nothing.
  TrabalhoLongo(QWidget* janela, const QList<QWidget*>& livres);
  ~TrabalhoLongo();
  TrabalhoLongo(const TrabalhoLongo&) = delete;
  TrabalhoLongo& operator=(const TrabalhoLongo&) = delete;

  // The work of this window runs (its close waits for the work's end).
  static bool Ativo();
  static QWidget* Janela();
  // Lets the windows' events through (at most every 50 ms, or `agora`: a step the window shows,
  // a line of its log); raises vb::ErrCancelado once the work was cancelled. Does nothing
  // outside a work.
  static void Vez(bool agora = false);
  // The events as the statements' waits let them through: never raises.
  static void VezDaEspera();
  // Cancels the work (the Cancelar button); a transfer in hand is told through aoCancelar.
  static void Cancela();
  static bool Cancelado();
  // Called when the work is cancelled (a transfer aborts itself); empties at the work's end.
  static void AoCancelar(std::function<void()> f);
  // A timer (an object's timer events) that keeps firing during a work: a measure, a pacer.
  static void PermiteNaEspera(QObject* objeto);
};

// The error of a cancelled work: the status text says "Operação cancelada.", the statements
// run again (the trap's clean-up), and true. A trap asks it before its own failure message.
bool Cancelado(const std::exception& e);

// ---- Text, number and date utilities

QString ZerosEsquerda(const QVariant& numero, short tamanho);
QString ZerosEsquerdaTexto(const QVariant& valor, short tamanho);
QString CompletaEspacos(const QVariant& valor, short tamanho);
QString RetiraAcentos(const QString& texto);
QString SoNumeros(const QString& texto);
QString RetiraEspacos(const QString& texto);
// The states of the country by their codes, in alphabetical order; IndiceUF is the position.
const QStringList& UFs();
short IndiceUF(const QString& uf);
QString NomeMes(const QDate& data);
QString InverteDiaMes(const QString& data);
int MinutosHHMMSS(int minutos);
short ContaNivel(const QString& conta);
QString DescStatusCliFor(short status);
double ContaContabilProduto(short empresa, short estab, const QString& produto);

}  // namespace FuncoesDiv
