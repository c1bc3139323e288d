#pragma once
// The government pharmacy programme's file exchange with its authoriser client: one folder
// "FPopular" in the install root, one request name and one reply name; the request records
// (pre-authorisation, confirmation, reversal) with their widths checked before any file is
// written; the reply's result line and medicine lines; the result-code lists with their
// actions; and the three exchanges over the work tables. The request and reply work tables
// are kept per station; the record of confirmed authorisations is shared.

#include "platform/vb/Currency.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace FarmaciaPopular {

// ---- Folder and files

// "<install root>/FPopular", or the folder a test set.
QString PastaCliente();
void DefinePastaCliente(const QString& pasta);  // empty: back to the install root's
QString ArquivoPedido();      // FP_ENV.TXT
QString ArquivoResposta();    // FP_REQ.TXT
QString ArquivoTemporario();  // FP_ENV.TMP
// Deletes the request and the reply when they are there.
void RetiraArquivos();

// ---- Request records

struct Cabecalho {
  QString login, senha;
  QString pedido;  // the order number as the window shows it
  QString cnpj;    // parameter 6/"129"
  QString cpf, crm, uf;
  QDate receita;
};
struct ItemPedido {
  QString produto;
  vb::Currency quantidade, preco, posologia;
};
struct Registros {
  QStringList linhas;
  QString erro;  // the refusal of a value wider than its field; the lines are then empty
  bool ok() const { return erro.isEmpty(); }
};
// The request code: the order number zero-filled to 6, its first six characters.
QString CodigoSolicitacao(const QString& pedido);
Registros MontaPreAutorizacao(const Cabecalho& c, const QList<ItemPedido>& itens);
Registros MontaConfirmacao(const Cabecalho& c, const QString& datasus);
struct ItemEstorno {
  QString produto;
  QString qtd;  // as stored
};
Registros MontaEstorno(const QString& login, const QString& senha, const QString& cnpj, const QString& datasus,
                       const QList<ItemEstorno>& itens);

// Writes the lines (CR LF, Windows-1252) as FP_ENV.TMP and renames it to FP_ENV.TXT.
bool PoeRequisicao(const QStringList& linhas);

// ---- Reply

struct LinhaMedicamento {
  QString produto;
  QString qtdAutorizada;  // the stored text: positions 16-20 read as hundredths
  vb::Currency governo, paciente;
  QString codigo, texto;
};
struct Resposta {
  QString primeira;
  QString datasus;  // positions 306-324
  QList<LinhaMedicamento> medicamentos;
};
Resposta DesmontaResposta(const QStringList& linhas);
// Hundredths to the stored quantity: 1200 is "12", 1250 "12,5", 100 "1".
QString QuantidadeDeCentesimos(const QString& campo);
// The 15-character form: characters 4, 8, 12 and 16 dropped.
QString AutorizacaoCompacta(const QString& datasus);

// ---- Result codes

enum class AcaoCodigo { Aceita, Mantem, LimpaEFocoCPF, FocoCPFELimpa, Limpa };
struct Julgamento {
  AcaoCodigo acao = AcaoCodigo::Limpa;
  QString mensagem;  // empty when accepted
};
// The pre-authorisation's first line ("00S"/"01S" accept; the list; "Autorização com erro.").
Julgamento JulgaPreAutorizacao(const QString& primeira);
// The confirmation's first line: "00A"/"01A" accept; any other shows its listed message or
// "Autorização com erro.".
Julgamento JulgaConfirmacao(const QString& primeira);
enum class ResultadoEstorno { Cancelado, Recusado, Desconhecido };
struct JulgamentoEstorno {
  ResultadoEstorno resultado = ResultadoEstorno::Desconhecido;
  QString mensagem;
};
JulgamentoEstorno JulgaEstorno(const QString& primeira);
// Every code of the pre-authorisation list, in lookup order, with its message.
const QList<std::pair<QString, QString>>& CodigosPreAutorizacao();
const QList<std::pair<QString, QString>>& CodigosEstorno();

// ---- Work tables (request and reply rows of this station)

struct LinhaPedido {
  qint64 id = 0;
  QString produto, descricao, qtd, posologia, preco, precoDesconto;
};
std::optional<QList<LinhaPedido>> LinhasPedido();
bool InsereLinhaPedido(const LinhaPedido& l);
bool ApagaLinhaPedido(qint64 id);
bool EsvaziaPedido();
bool EsvaziaConfirmados();
struct LinhaConfirmada {
  qint64 id = 0;
  QString produto, descricao, qtd;
  vb::Currency governo, paciente;
  QString codigo, texto, datasus;
};
std::optional<QList<LinhaConfirmada>> LinhasConfirmadas();
bool ApagaLinhaConfirmada(qint64 id);
// Sums of PRECO and PRE_C_DESC of the request rows (empty counts as zero).
struct Totais {
  vb::Currency bruto, desconto;
  int linhas = 0;
};
std::optional<Totais> TotaisPedido();
// The closing of the review window: confirm (true) or discard; in one transaction.
bool FechaRevisao(bool confirma);
// The accepted path after the review: keeps only "00SM" replies and removes the request
// rows whose product was authorised ("00SM"/"29SM"). False when nothing was authorised.
bool ConcluiPreAutorizacao(bool* algumAutorizado);

// ---- Exchanges

// The login and password of the parameter rows 2/1 and 2/2 (any station, first row); the
// password read through the installation cipher when it is stored protected.
QString LoginPrograma();
QString SenhaPrograma();

// Progress text before each wait.
using Progresso = std::function<void(const QString&)>;

enum class FimPre { Parado, SemResposta, Recusado, Aceito, Erro };
struct ResultadoPre {
  FimPre fim = FimPre::Parado;
  Julgamento julgamento;
  QString datasus;
  QString primeira;
};
// Steps 1 to 12 of the pre-authorisation once the window's fields were checked: the request
// rows of this station, the order number already in `c.pedido`. Messages shown here: the
// empty list, a row that is not numeric, a value too wide, no reply, a failure. The result
// code's message is left to the caller (with its action).
ResultadoPre PreAutoriza(const Cabecalho& c, const Progresso& progresso = {});
// The next order number of the company, establishment and order complement.
int ProximoPedido();

enum class FimConfirma { Confirmado, Recusado, SemResposta, Erro };
// Sends the confirmation, waits, reads the reply; on "00A"/"01A" records the confirmed rows
// of this station in the reversal table (one transaction) and keeps the compact authorisation
// for the sale. Every message is shown here.
FimConfirma Confirma(const Cabecalho& c, const QString& datasus, const Progresso& progresso = {});

// The authorisation as the reversal rows hold it: the code itself when rows are stored under
// it; for the compact form (the order's), the 19 characters of the rows whose compact form it
// is (the latest when several); otherwise the code as given, trimmed.
QString DataSusGuardado(const QString& codigo);

struct ResultadoEstornoTroca {
  QString datasus;  // the authorisation the reversal was for, as its rows hold it
  bool enviado = false;
  JulgamentoEstorno julgamento;
  bool semResposta = false;
  bool ilegivel = false;  // a reply file was there but could not be read whole
  QString erro;           // not sent: why (the rows unreadable, the client's folder gone)
};
// Sends the reversal of the rows of `codigo` (either form, DataSusGuardado), waits 10 s and
// judges the reply; on "00E" the rows are deleted (one transaction) and every pending mark of the
// authorisation goes. Both files are deleted at the end. No message here but the opening
// routine's when the rows cannot be read.
ResultadoEstornoTroca Estorna(const QString& login, const QString& senha, const QString& cnpj, const QString& codigo);

// The compact authorisation left by the last confirmation, for one sale only.
extern QString strAutorizacaoFP;

}  // namespace FarmaciaPopular
