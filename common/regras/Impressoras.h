#pragma once
// The printer of each text-document kind per station: parameter 2/"1" + kind of the station,
// module "IMPRESSORA". The first time a station prints a kind (or after the row was
// emptied) the user is asked, and the answer is stored.

#include <QString>
#include <memory>

// The last answer of the printer choice, "" when the user gave up.
extern QString strImpressoraEscolhida;

// Asks the user for a printer (the printer choice window).
class EscolhaImpressora {
 public:
  virtual ~EscolhaImpressora() = default;
  // The printer name chosen or typed, unchecked; "" when the user gave up.
  virtual QString escolhe() = 0;
};

// The service ImpressoraTexto asks; the default shows a modal choice through ui::modals().
EscolhaImpressora& escolhaImpressora();
// Replaces the service (nullptr restores the default); returns the previous one.
std::shared_ptr<EscolhaImpressora> setEscolhaImpressora(std::shared_ptr<EscolhaImpressora> e);

namespace FuncoesDiv {

// The description of a document kind (1 to 11), written as par_coment and par_obs; "" for
// any other kind.
QString DescricaoImpressora(short tipo);

// The printer a station uses for a kind; asks and stores the answer when none is stored
// (a cancelled choice stores "" and returns "", so the next print asks again).
QString ImpressoraTexto(short tipo, const QString& estacao);

}  // namespace FuncoesDiv
