#pragma once
// The loads of the server-update files: each csv file of the temporary folder goes into its
// table by inserts of many lines each that name its columns, inside the caller's transaction (the
// caller commits or rolls back). Files are Windows-1252, every line ended by CRLF, fields split
// at ";" with no quoting; a final line break reads no extra record.
//
// A file in another form (a byte-order mark, UTF-8 text, a NUL or a byte Windows-1252 leaves
// undefined, a line ended otherwise, a last line without its break) and a bad line (blank, too
// short, a number, date or price that does not read, a text longer than its column, a row the
// database refuses) raise vb::Error whose description names the file, the line number and
// the cause; nothing is committed here.

#include <QDate>
#include <QList>
#include <QString>
#include <functional>

namespace db { class Connection; }

namespace Atualizacao {

enum class TipoCampo {
  Texto,           // taken unchanged, blanks included
  Inteiro,         // digits with an optional sign
  InteiroOuVazio,  // the same, or empty for Null
  Numero,          // a plain number: digits, an optional sign and a decimal point; exact
  Preco,           // a Brazilian amount ("1.234,50"); exact; never empty
  Data,            // dd/mm/yyyy, bound as a date
  Ignorado,        // skipped: its column is bound Null
  Ausente,         // not in the file (after its last field): its column is bound Null
};

struct CampoArquivo {
  QString coluna;
  TipoCampo tipo;
};

// Told while a file loads: its name, the step, what is done of it and its whole. A file is
// first read, checked and decoded a slice at a time (Leitura: the bytes done of the three
// passes, told after each slice of a file larger than one), then its lines go in (Linhas: the
// lines done so far, 0 when they start, every hundred lines and all of them at the end, of the
// lines it holds). The caller's turns for the windows' events come there; a raise stops the
// load where it is.
enum class EtapaCarga { Leitura, Linhas };
using Progresso = std::function<void(const QString& arquivo, EtapaCarga etapa, qint64 feito, qint64 total)>;

// The fields of each file, position by position.
const QList<CampoArquivo>& CamposProdutos();
const QList<CampoArquivo>& CamposDetalhe();
const QList<CampoArquivo>& CamposPrecos();
const QList<CampoArquivo>& CamposRegras();
const QList<CampoArquivo>& CamposConveniadas();

// Inserts one row of the table per line of the file; answers the number of rows.
int CarregaArquivo(db::Connection& cn, const QString& caminho, const QString& tabela,
                   const QList<CampoArquivo>& campos, const Progresso& progresso = {});

// The date of the rows that the product update replaces: 28/04/2010.
QDate DataCargaProdutos();

// One update of a register ("produtos", "conveniadas", "regras") at a time among stations: its
// key, held until the caller's transaction ends; a station holding it is waited for and the
// wait told, as every recording's key. Each load below takes it before it deletes anything.
void TravaAtualizacao(db::Connection& cn, const QString& conjunto);

// produtos.csv, produtos_detalhe.csv and precos.csv of the folder: each table first loses
// its rows dated 28/04/2010 (products and prices by dat_alteracao, details by prod_dtestini).
void CarregaProdutos(db::Connection& cn, const QString& pasta, const Progresso& progresso = {});
// conveniadas.csv of the folder replaces every agreement company (one code under two card
// terminals is two rows).
void CarregaConveniadas(db::Connection& cn, const QString& pasta, const Progresso& progresso = {});
// regras.csv of the folder replaces every agreement rule. On PostgreSQL, inside a transaction,
// the rules go into a new table swapped in for the old one when the transaction commits: until
// then every connection, this one too, reads the rules of before.
void CarregaRegras(db::Connection& cn, const QString& pasta, const Progresso& progresso = {});

// A load's failure as the window tells it: a full disk, a lost connection, records another
// station or program holds, a read-only database or a disk fault (known by the engine's words,
// `detalhe`, or a text of them alone) told with what to do for the update, after the file and
// line the description names; any other failure as its description tells it.
QString TextoFalhaCarga(const QString& descricao, const QString& detalhe = {});

// Marks today's row of the update log: the flag column ("atualizou_conveniadas" or
// "atualizou_regras") becomes "S"; a new row has the other flag "N".
void MarcaLogAtualizacao(db::Connection& cn, const QString& coluna, const QDate& hoje);

}  // namespace Atualizacao
