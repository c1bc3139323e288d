#include "platform/ecf/BematechDecoder.h"

#include "platform/ecf/PrinterText.h"

#include <array>

namespace ecf {

namespace {

struct CodeText {
  int code;
  const char* text;
};

const CodeText kCodes[] = {
    {0, "Erro de comunicação com a impressora."},
    {-1, "Erro de execução da função."},
    {-2, "Parâmetro inválido na função."},
    {-3, "Alíquota não programada."},
    {-4, "O arquivo de inicialização BemaFI32.ini não foi encontrado no diretório default. \r"
         "Por favor, copie esse arquivo para o diretório de sistema do Windows.\r"
         "Se for o Windows 95 ou 98 é o diretório 'System' se for o Windows NT é o diretório "
         "'System32'."},
    {-5, "Erro ao abrir a porta de comunicação."},
    {-6, "Impressora desligada ou cabo de comunicação desconectado."},
    {-7, "Banco não encontrado no arquivo BemaFI32.ini."},
    {-8, "Erro ao criar ou gravar no arquivo status.txt ou retorno.txt."},
    {-18, "Não foi possível abrir arquivo INTPOS.001 !"},
    {-19, "Parâmetro diferentes !"},
    {-20, "Transação cancelada pelo Operador !"},
    {-21, "A Transação não foi aprovada !"},
    {-22, "Não foi possível terminal a Impressão !"},
    {-23, "Não foi possível terminal a Operação !"},
    {-24, "Forma de pagamento não programada."},
    {-25, "Totalizador não fiscal não programado."},
    {-26, "Transação já realizada."},
    {-28, "Não há dados para serem impressos."},
};

// Status bits from the highest: ST1 and ST2 texts.
struct BitText {
  int bit;
  const char* st1;
  const char* st2;
};

const std::array<BitText, 8> kBits = {{
    {128, "Fim de Papel", "Tipo de Parâmetro de comando inválido"},
    {64, "Pouco Papel", "Memória fiscal lotada"},
    {32, "Erro no relógio", "Erro na CMOS"},
    {16, "Impressora em erro", "Alíquota não programada"},
    {8, "Primeiro dado do comando não foi Esc", "Capacidade de alíquota programáveis lotada"},
    {4, "Comando inexistente", "Cancelamento não permitido"},
    {2, "Cupom fiscal aberto", "CGC/IE do proprietário não programados"},
    {1, "Número de parâmetros inválido no comando", "Comando não executado"},
}};

QString signedBlank(qint16 v) { return v < 0 ? QString::number(v) : " " + QString::number(v); }

}  // namespace

QString BematechDecoder::codeText(int code) {
  for (const auto& c : kCodes)
    if (c.code == code) return QString::fromUtf8(c.text);
  return {};
}

QString BematechDecoder::statusText(qint16 ack, qint16 st1, qint16 st2, const QString& rotulo,
                                    const QString& retornoFuncao) {
  const bool withResult = !rotulo.isEmpty() && !retornoFuncao.isEmpty();
  if (ack == 21) return "Status da Impressora: 21\r\nComando não executado";
  if (st1 == 0 && st2 == 0) return withResult ? rotulo + retornoFuncao : QString();
  QString text = "Status da Impressora: " + signedBlank(ack) + "," + signedBlank(st1) + "," +
                 signedBlank(st2) + "\r\n";
  for (const auto& b : kBits)
    if (st1 & b.bit) text += QString::fromUtf8(b.st1) + "\r";
  for (const auto& b : kBits)
    if (st2 & b.bit) text += QString::fromUtf8(b.st2) + "\r";
  if (withResult) text += "\r\n" + rotulo + retornoFuncao;
  return text;
}

QString BematechDecoder::message(qint16 intRetorno, const QString& rotulo,
                                 const QString& retornoFuncao) {
  if (intRetorno != 1 && intRetorno != -27) return codeText(intRetorno);
  qint16 ack = 0, st1 = 0, st2 = 0;
  driver_.Bematech_FI_RetornoImpressora(ack, st1, st2);
  QString text = statusText(ack, st1, st2, rotulo, retornoFuncao);
  // A command not executed tells no reason of its own: a day left without its Z reduction is
  // read from the printer's movement date against its own.
  if (ack == 21 || (st2 & 1)) {
    QString movimento(6, ' '), data(6, ' '), hora(6, ' ');
    if (driver_.Bematech_FI_DataMovimento(movimento) == 1 && driver_.Bematech_FI_DataHoraImpressora(data, hora) == 1)
      if (const QString pendente = reductionPendingText(movimento, data); !pendente.isEmpty())
        text += (text.endsWith(QLatin1Char('\r')) ? QString() : QStringLiteral("\r")) + pendente + QLatin1Char('\r');
  }
  return text;
}

qint16 BematechDecoder::VerificaRetornoImpressora(qint16 intRetorno, const QString& rotulo,
                                                  const QString& retornoFuncao,
                                                  const QString& titulo, bool blockContinue) {
  Q_UNUSED(titulo);
  const QString text = message(intRetorno, rotulo, retornoFuncao);
  if (text.isEmpty()) return GoOn;
  return decisionOf(ask(prompt_, text, blockContinue));
}

}  // namespace ecf
