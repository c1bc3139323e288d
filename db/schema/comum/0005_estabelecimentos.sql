-- The legal name of an establishment, printed in the heading of the report designs.
alter table estabelecimentos add column est_razao varchar(60);
