-- The searches by name and by description compare what is typed, without its accents and in
-- capitals, with these copies of the customer's name and the product's description, kept the
-- same way by the engine's triggers (0110_busca_sem_acentos_gatilhos) whoever writes the row:
-- "JOSE", "jose" and "José" all find "JOSÉ CARLOS", "ACAO" finds "AÇÃO". The copies are for
-- the searches only; the names are shown and stored as typed.
alter table clifor add column cf_nome_busca varchar(60);
alter table produtos add column prod_descr_busca varchar(60);
