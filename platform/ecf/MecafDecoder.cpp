#include "platform/ecf/MecafDecoder.h"

#include <initializer_list>

namespace ecf {

namespace {

struct CodeName {
  int code;
  const char* name;
};

const CodeName kCodesMecaf[] = {
    {2, "CIF_CANCCUP"},        {-83, "CIF_ERR_FIMPAPEL"}, {-84, "CIF_ERR"},
    {-85, "CIF_EMEXECUCAO"},   {-86, "CIF_ERR_CONFIG"},   {-88, "CIF_ERR_SYS"},
    {-89, "CIF_ERR_ANSWER"},   {-90, "CIF_ERR_READSER"},  {-91, "CIF_ERR_TEMP"},
    {-92, "CIF_ERR_PPAPEL"},   {-94, "CIF_IRRECUPERAVEL"}, {-95, "CIF_ERR_MECANICO"},
    {-96, "CIF_ERR_TABERTA"},  {-98, "CIF_OVERFLOW"},     {-99, "CIF_TIMEOUT"},
};

constexpr int kFimPapel = -83;

bool serial(int code, MecafTable table) {
  for (int c : {-3, -4, -6, -10, -15, -18, -22, -51, -61, -62, -87})
    if (c == code) return true;
  switch (table) {
    case MecafTable::Utilities: return code == -29 || code == -32;
    case MecafTable::Coupon: return code == -28 || code == -23;
    case MecafTable::FiscalRecord: return false;
  }
  return false;
}

QString text(const char* name) {
  return QString("Código do erro => %1. Mensagem => ").arg(QString::fromLatin1(name));
}

}  // namespace

QString MecafDecoder::errorText(int code, MecafTable table) {
  for (const auto& c : kCodesMecaf)
    if (c.code == code) return text(c.name);
  if (serial(code, table)) return text("CIF_ERR_SERIAL");
  return {};
}

qint16 MecafDecoder::TrataRetornoMecaf(qint16& intRetorno, bool blockContinue) {
  reply_ = QString(kReplyLength, ' ');
  intRetorno = static_cast<qint16>(driver_.EsperaResposta(reply_));
  reply_ = reply_.left(kReplyLength).leftJustified(kReplyLength, ' ');
  if (intRetorno == 0 || intRetorno == 3) {
    silentRepeats_ = 0;
    return GoOn;
  }
  const QString t = errorText(intRetorno, table_);
  if (!t.isEmpty()) {
    silentRepeats_ = 0;
    const int resposta = ask(prompt_, t + reply_, blockContinue);
    // Out of paper, the operator puts new paper in and sends the command again; any other
    // failure ends the action whatever the answer.
    return intRetorno == kFimPapel && resposta == Retransmitir ? Repeat : Abandon;
  }
  if (++silentRepeats_ <= kMaxSilentRepeats) return Neither;
  silentRepeats_ = 0;
  const QString again = QString("Código do erro => %1. Mensagem => ").arg(intRetorno);
  return ask(prompt_, again + reply_, blockContinue) == Retransmitir ? Repeat : Abandon;
}

}  // namespace ecf
