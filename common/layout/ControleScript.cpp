#include "common/layout/ControleScript.h"

#include "common/Sessao.h"
#include "platform/script/Errors.h"
#include "platform/vb/Error.h"

namespace ImpPedOrc {

ControleScript::ControleScript(QObject* janela) : QObject(janela) {
  setObjectName(QStringLiteral("scScript"));
  motor_.SetTimeout(Timeout);
}

script::ScriptControl& MotorDe(QObject* janela) {
  if (!janela)
    throw vb::Error(script::ErrObjectNotSet, script::errorText(script::ErrObjectNotSet));
  auto* c = janela->findChild<ControleScript*>(QStringLiteral("scScript"), Qt::FindDirectChildrenOnly);
  if (!c) throw vb::Error(script::ErrNoSuchMember, script::errorText(script::ErrNoSuchMember));
  return c->motor();
}

script::ScriptControl& MotorAtivo() { return MotorDe(objFormAtivo.data()); }

}  // namespace ImpPedOrc
