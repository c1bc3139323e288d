#pragma once
// The file exchange with an authoriser's client program, which polls folders: the waits on the
// clock service (no user input reaches a window while they run), the file test, the
// per-operation sequence file, the fillers of fixed-width records, and the one request writer
// and reply reader of every file authoriser. Exchange files are Windows-1252 with CR LF.

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

#include <memory>

namespace troca {

// The number of the COMUNIX exchange under way, exactly as the sequence file held it.
extern QString strSequenciaComunix;

// Poll step of the waits, milliseconds of the clock service.
constexpr int kPassoEsperaMs = 20;

void AguardaSegundos(int segundos);
// A normal file (not a folder, not hidden) is there.
bool ArquivoExiste(const QString& caminho);
// Until the file is there or 10 seconds have passed; an empty path returns at once.
void AguardaArquivo(const QString& caminho);
// True when the file appeared within the length; a length of zero or less looks at nothing.
bool AguardaArquivoSegundos(int segundos, const QString& caminho);

// The next number of an operation, kept in "<operation>.ini" of the program folder: sets
// strSequenciaComunix to the first line and writes that number plus one. A missing file starts
// at 1. A file that cannot be read as a 16-bit number, or whose successor does not fit, is
// deleted (the next call starts at 1) and the answer is false.
bool ProximaSequenciaIni(const QString& operacao);
// A sequence file read and advanced by one station at a time (stations may share its folder):
// holds the file's lock ("<file>.lock") while it lives; `ok()` false when it was not had
// within ten seconds.
class TravaSequencia {
 public:
  explicit TravaSequencia(const QString& arquivo);
  ~TravaSequencia();
  bool ok() const;

 private:
  struct Dados;
  std::unique_ptr<Dados> d_;
};
// The sequence file of an operation, as the failure message names it.
QString ArquivoSequencia(const QString& operacao);

// The text with `quantidade` blanks (or zeros) added on the right when `direita`, else the left.
QString CompletaEspacosLado(const QString& texto, int quantidade, bool direita);
QString CompletaZerosLado(const QString& texto, int quantidade, bool direita);
inline QString PreencheZero(const QString& strTexto, int intQuantidade, bool intDireitaEsquerda) {
  return CompletaZerosLado(strTexto, intQuantidade, intDireitaEsquerda);
}
// Field fillers of a fixed-width record: zeros on the left up to the width (a longer value
// whole), blanks on the right cut to the width.
QString ZerosEsquerda(const QString& texto, int largura);
QString EspacosDireita(const QString& texto, int largura);

// Writes the bytes into the file, which is the owner's alone (0600) whatever the umask, one
// already there too. False when it cannot be written whole.
bool GravaPrivado(const QString& caminho, const QByteArray& bytes);
// Writes the lines (each ended by CR LF, Windows-1252) privately under a temporary name in the folder and
// renames the file to its name there, so the client never sees a part of it. False (and no file
// left behind) when the folder cannot be written.
bool EscreveRequisicao(const QString& pasta, const QString& nome, const QStringList& linhas);
// Deletes a request the client has not taken. True when it was still there.
bool RetiraRequisicao(const QString& caminho);

enum class Leitura { Lida, Ausente, Incompleta };
// Judges from the lines read so far whether a reply is whole by its own record layout;
// `terminada` tells whether the last line had its end (CR LF or LF).
using Completa = std::function<bool(const QStringList& linhas, bool terminada)>;
// Reads a reply once it is complete: its size unchanged over two looks and its records whole by
// `completa`. Lines may end in CR LF or LF, the last one with no end at all. An incomplete reply
// is looked at again until `limiteMs` of the clock have passed; it then comes back as
// Incompleta with the lines it had, which the caller must not take as the reply. A reply that
// vanishes once seen (removed to be written again) is looked for again in the same way: it is
// Ausente only when it was not there at the first look. Nothing is deleted here. The lines come
// without their ends.
Leitura LeResposta(const QString& caminho, QStringList* linhas, const Completa& completa, int limiteMs = 2000);

// The end of a wait that started now and lasts `ms` of the clock, and what is left of it.
qint64 Prazo(int ms);
int Restante(qint64 prazo);
// Waits until the reply is there and whole by `completa`, up to the end `prazo` (clock ticks):
// Ausente when it never came, Incompleta (with the lines it had) when it came and was not whole
// in time, or vanished and did not come back whole. However the client paces its writes, a reply is taken only once its layout says it is
// whole. Nothing is deleted here.
Leitura AguardaResposta(const QString& caminho, QStringList* linhas, const Completa& completa, qint64 prazo);
// Removes what an earlier exchange left under the names this one is about to use (a sequence
// that started again after a restore or a reinstall names yesterday's files): a reply left there
// would be taken as this exchange's. False when one of them could not be removed.
bool RetiraAnteriores(const QStringList& caminhos);

// Layouts. A fixed-width first record: whole at `largura` characters, or at `minimoComFim`
// once its line has ended.
Completa RegistroFixo(int largura, int minimoComFim);
// Fixed-width records whose lines are joined before columns are counted: whole at `largura`.
Completa RegistrosJuntos(int largura);
// Field lines closed by their end line (one that begins "999"): whole once it is read.
Completa FimDeCampos();
// Field lines "NNN-NNN = value": whole at a "999" line, or once every line is in that syntax,
// each field of `exigidos` ("009-000") is there, each value of `larguras` has its width and,
// with `fimDeLinha`, the last line has its end.
Completa LinhasDeCampo(const QStringList& exigidos, const QHash<QString, int>& larguras = {}, bool fimDeLinha = false);

}  // namespace troca
