-- The product classification registers: the day of the last change written through their
-- windows, and the collections' flag under its own name.
alter table departamentos add column dat_alteracao timestamp;
alter table classes add column dat_alteracao timestamp;
alter table subclasses add column dat_alteracao timestamp;
alter table colecao add column dat_alteracao timestamp;
alter table colecao rename column col_desabilitado to cole_desabilitado;
