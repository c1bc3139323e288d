#include "fiscal/LeitoresEcf.h"

#include "common/ImpressoraFiscal.h"
#include "fiscal/LacoEcf.h"
#include "platform/ecf/Bemafi32.h"
#include "platform/ecf/Daruma32.h"
#include "platform/ecf/Elgin.h"
#include "platform/ecf/Family.h"
#include "platform/ecf/DriverFactory.h"
#include "platform/ecf/Ecf32m.h"
#include "platform/ecf/EcfAfrac.h"
#include "platform/vb/Error.h"

#include <functional>
#include <optional>

namespace FuncoesNfp {

namespace {

// Runs its action when the scope ends, whichever way (the port a reader opened is closed).
struct AoSairNfp {
  std::function<void()> acao;
  ~AoSairNfp() {
    try {
      if (acao) acao();
    } catch (...) {
    }
  }
};

QString limpaNfp(QString s) { return s.remove(QChar(0)).trimmed(); }

qint64 inteiroNfp(const QString& campo) {
  const QString t = campo.trimmed();
  bool ok = !t.isEmpty();
  for (QChar c : t) ok = ok && c.isDigit();
  const qint64 n = ok ? t.toLongLong(&ok) : 0;
  if (!ok) throw vb::Error(vb::ErrTypeMismatch, QStringLiteral("Tipos incompatíveis"));
  return n;
}

// A MECAF command in the fiscal-record loop: the reply text, or nothing when abandoned.
std::optional<QString> respostaMecafNfp(const std::function<qint32(ecf::Ecf32m&)>& comando) {
  auto driver = ecf::createDriver(ecf::Family::Mecaf);
  fiscal::LacoEcf laco(ecf::Family::Mecaf, driver, ecf::MecafTable::FiscalRecord, false);
  ecf::Ecf32m& m = driver->mecaf();
  if (!laco.Envia([&] { return comando(m); })) return std::nullopt;
  return laco.strRetornoMecaf();
}

std::optional<QString> parametroMecafNfp(const QString& parametro) {
  return respostaMecafNfp([&](ecf::Ecf32m& m) { return m.EcfPar(parametro); });
}

// Characters de..ate (from 1) of a parameter's reply as a whole number; 0 when abandoned.
qint64 parametroInteiroNfp(const QString& parametro, int de, int ate) {
  const auto r = parametroMecafNfp(parametro);
  return r ? inteiroNfp(r->mid(de - 1, ate - de + 1)) : 0;
}

// An AFRAC information code read with the port opened around it; the port is closed
// whichever way the reading ends. Bematech reads its serial number between the same
// opening and closing.
QString leComPortaAfracNfp(const std::function<std::optional<QString>()>& leitura) {
  auto driver = ecf::createDriver(ecf::Family::Afrac);
  ecf::EcfAfrac& a = driver->afrac();
  fiscal::LacoEcf laco(ecf::Family::Afrac, driver, ecf::MecafTable::FiscalRecord, false);
  if (!laco.Envia([&] { return a.AFRAC_AbrirPorta(QString()); })) return {};
  AoSairNfp fecha{[&] { laco.Envia([&] { return a.AFRAC_FecharPorta(); }); }};
  return leitura().value_or(QString());
}

QString leInformacaoAfracNfp(const QString& codigo) {
  return leComPortaAfracNfp([&]() -> std::optional<QString> {
    auto driver = ecf::createDriver(ecf::Family::Afrac);
    ecf::EcfAfrac& a = driver->afrac();
    fiscal::LacoEcf laco(ecf::Family::Afrac, driver, ecf::MecafTable::FiscalRecord, false);
    QString buffer;
    if (!laco.Envia([&] {
          buffer = QString(300, ' ');
          return a.AFRAC_LerInformacaoImpressora(codigo, buffer);
        }))
      return std::nullopt;
    return buffer.trimmed();
  });
}

std::optional<QString> respostaIdNfp() {
  const auto r = respostaMecafNfp([](ecf::Ecf32m& m) { return m.EcfID(); });
  if (!r) return std::nullopt;
  return r->trimmed();
}

}  // namespace

namespace {
std::optional<QString>*& modeloGuardado() {
  static std::optional<QString>* m = nullptr;
  return m;
}
}  // namespace

ModeloGuardado::ModeloGuardado() {
  if (modeloGuardado()) return;
  modeloGuardado() = new std::optional<QString>();
  dono_ = true;
}

ModeloGuardado::~ModeloGuardado() {
  if (!dono_) return;
  delete modeloGuardado();
  modeloGuardado() = nullptr;
}

QString ModeloEstacao() {
  std::optional<QString>* m = modeloGuardado();
  if (!m) return ImpressoraFiscal::ModeloEcf(true);
  if (!*m) *m = ImpressoraFiscal::ModeloEcf(true);
  return **m;
}

ModeloNfp ModeloLeitores() {
  const QString modelo = ModeloEstacao().toUpper();
  if (modelo == QLatin1String("MECAF")) return ModeloNfp::Mecaf;
  if (modelo == QLatin1String("BEMATECH")) return ModeloNfp::Bematech;
  return ModeloNfp::Afrac;
}

QString LeNumeroFabricacaoECF() {
  switch (ModeloLeitores()) {
    case ModeloNfp::Mecaf: {
      const auto r = respostaIdNfp();
      return r ? limpaNfp(r->mid(9, 10)) : QString();
    }
    case ModeloNfp::Bematech:
      return limpaNfp(leComPortaAfracNfp([]() -> std::optional<QString> {
        auto driver = ecf::createDriver(ecf::Family::Bematech);
        fiscal::LacoEcf laco(ecf::Family::Bematech, driver, ecf::MecafTable::FiscalRecord, false);
        QString buffer;
        if (!laco.Envia([&] {
              buffer = QString(300, ' ');
              return driver->bematech().Bematech_FI_NumeroSerie(buffer);
            }))
          return std::nullopt;
        return buffer.trimmed();
      }));
    case ModeloNfp::Afrac: break;
  }
  return limpaNfp(leInformacaoAfracNfp(QStringLiteral("002")));
}

QString LeNumeroOrdemECF() {
  if (ModeloLeitores() == ModeloNfp::Mecaf) {
    const auto r = respostaIdNfp();
    return r ? limpaNfp(r->mid(19, 6)) : QString();
  }
  return limpaNfp(leInformacaoAfracNfp(QStringLiteral("015")));
}

qint64 LeContadorOrdemOperacao() { return parametroInteiroNfp(QStringLiteral("41"), 6, 11); }
qint64 LeContadorReducaoZ() { return parametroInteiroNfp(QStringLiteral("42"), 6, 9); }
qint64 LeContadorReinicioOperacao() { return parametroInteiroNfp(QStringLiteral("43"), 6, 9); }
qint64 LeVendaBrutaDiaria() { return parametroInteiroNfp(QStringLiteral("40"), 6, 24); }

QString LeGrandeTotal() {
  const auto r = parametroMecafNfp(QStringLiteral("39"));
  return r ? r->mid(5, 19).trimmed() : QString();
}

QString LeDataImpressora() {
  const auto r = parametroMecafNfp(QStringLiteral("83"));
  if (!r) return {};
  const QString campo = r->trimmed().mid(5, 6).replace('-', ' ');
  return campo.mid(0, 2) + "/" + campo.mid(2, 2) + "/20" + campo.mid(4, 2);
}

QString LeTabelaAliquotas() {
  const auto r = respostaMecafNfp([](ecf::Ecf32m& m) { return m.TransTabAliquotas(); });
  if (!r) return {};
  QString tabela;
  for (int i = 0; i < 16; ++i)
    tabela += QString::number(i).rightJustified(2, '0') + "T" + r->mid(5 + 4 * i, 4).leftJustified(4, ' ');
  return tabela.trimmed();
}

qint64 LeTotalizadorParcial(const QString& indice) { return parametroInteiroNfp(indice, 6, 20); }
qint64 LeTotalizadorF0() { return parametroInteiroNfp(QStringLiteral("34"), 6, 20); }
qint64 LeTotalizadorI0() { return parametroInteiroNfp(QStringLiteral("32"), 6, 20); }
qint64 LeTotalizadorN0() { return parametroInteiroNfp(QStringLiteral("33"), 6, 20); }
qint64 LeTotalizadorCancelamentos() { return parametroInteiroNfp(QStringLiteral("35"), 6, 20); }
qint64 LeTotalizadorDescontos() { return parametroInteiroNfp(QStringLiteral("36"), 6, 20); }
qint64 LeTotalizadorAcrescimos() { return parametroInteiroNfp(QStringLiteral("37"), 6, 20); }

QString LeIndicadorArredondamento() {
  auto driver = ecf::createDriver(ecf::Family::Mecaf);
  fiscal::LacoEcf laco(ecf::Family::Mecaf, driver, ecf::MecafTable::FiscalRecord, false);
  QString status;
  if (!laco.Envia(
          [&] {
            status = QString(8, ' ');
            return driver->mecaf().TransStatus(38, status);
          },
          0))
    return {};
  return status.trimmed() == QLatin1String("1") ? QStringLiteral("A") : QStringLiteral("T");
}

qint16 IndiceFormaPagamentoMecaf(const QString& descricao) {
  for (int n = 51; n <= 80; ++n) {
    const auto r = parametroMecafNfp(QString::number(n));
    if (!r) return -1;
    if (r->trimmed().contains(descricao)) return static_cast<qint16>(n - 50);
  }
  return -1;
}

CanalMecafNfp::CanalMecafNfp() {
  ecf::Ecf32m& m = ecf::createDriver(ecf::Family::Mecaf)->mecaf();
  m.OpenCif();
  QString resposta(2000, ' ');
  const qint32 codigo = m.EsperaResposta(resposta);
  aberto_ = codigo == 0 || codigo == 3;
}

CanalMecafNfp::~CanalMecafNfp() {
  try {
    ecf::createDriver(ecf::Family::Mecaf)->mecaf().CloseCif();
  } catch (...) {
  }
}

bool CupomAbertoMecaf() {
  CanalMecafNfp canal;
  if (!canal.aberto()) return false;
  ecf::Ecf32m& m = ecf::createDriver(ecf::Family::Mecaf)->mecaf();
  QString status(8, ' ');
  const qint32 r = m.TransStatus(7, status);
  QString resposta(2000, ' ');
  const qint32 codigo = r == 0 ? 0 : m.EsperaResposta(resposta);
  return (codigo == 0 || codigo == 3) && status.trimmed() == QLatin1String("1");
}

std::optional<EstadoImpressora> LeEstadoImpressora() {
  const ecf::Family familia = ecf::familyOfModel(ModeloEstacao());
  auto driver = ecf::createDriver(familia);
  EstadoImpressora e;
  QString numero(6, ' ');
  bool leu = false;
  switch (familia) {
    case ecf::Family::Bematech:
    case ecf::Family::BematechMfd: leu = driver->bematech().Bematech_FI_NumeroCupom(numero) == 1; break;
    case ecf::Family::Daruma: leu = driver->daruma().Daruma_FI_NumeroCupom(numero) == 1; break;
    case ecf::Family::Elgin: leu = driver->elgin().Elgin_NumeroCupom(numero) == 1; break;
    case ecf::Family::Afrac: {
      ecf::EcfAfrac& a = driver->afrac();
      if (a.AFRAC_AbrirPorta(QString()) != 0) return std::nullopt;
      numero = QString(300, ' ');
      leu = a.AFRAC_LerInformacaoImpressora(QStringLiteral("023"), numero) == 0;
      a.AFRAC_FecharPorta();
      break;
    }
    case ecf::Family::Mecaf: {
      CanalMecafNfp canal;
      if (!canal.aberto()) return std::nullopt;
      const auto r = parametroMecafNfp(QStringLiteral("41"));
      if (!r) return std::nullopt;
      numero = r->mid(5, 6);
      leu = true;
      ecf::Ecf32m& m = driver->mecaf();
      QString status(8, ' ');
      QString resposta(2000, ' ');
      const qint32 codigo = m.TransStatus(7, status) == 0 ? 0 : m.EsperaResposta(resposta);
      if (codigo == 0 || codigo == 3) e.cupomAberto = status.trimmed() == QLatin1String("1");
      break;
    }
  }
  bool numerico = false;
  e.coo = limpaNfp(numero).toInt(&numerico);
  if (!leu || !numerico) return std::nullopt;
  return e;
}

}  // namespace FuncoesNfp
